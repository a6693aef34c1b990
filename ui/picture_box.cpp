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
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect(), image);
}

void PictureBox::mousePressEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
// The second press of a double click is a press like any other.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) { emit mouseUp(e->button()); }
