#include "picture_box.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBitmap(Bitmap b) {
  bitmap_ = std::move(b);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (bitmap_.empty()) return;  // an empty picture shows the window behind it
  const QImage image(reinterpret_cast<const uchar*>(bitmap_.pixels().data()), bitmap_.width(),
                     bitmap_.height(), bitmap_.width() * 4, QImage::Format_RGB32);
  // Stretched to the control's size in its own pixels first, then each of
  // those pixels drawn as a block of the screen's: on a denser screen (2x) the
  // picture keeps exactly the pixels it has at 1x, instead of a stretch of its
  // own whose borders between source pixels fall elsewhere.
  QImage stretched(size(), QImage::Format_RGB32);
  {
    QPainter to_size(&stretched);
    to_size.drawImage(stretched.rect(), image);
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect(), stretched);
}

void PictureBox::mousePressEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
// The second press of a double click is a press like any other.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) { emit mouseUp(e->button()); }
