#include "picture_box.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBitmap(Bitmap b) {
  bitmap_ = std::move(b);
  update();
}

namespace {

// The game keeps colours as 0x00RRGGBB, and its drawing writes such values
// too, so the alpha byte is set here, where the pixels leave the game: Qt's
// RGB32 promises 0xFFRRGGBB, and a compositor that honours alpha would show
// a zero byte as a hole in the window.
QImage OpaqueImage(const Bitmap& b) {
  QImage image(b.width(), b.height(), QImage::Format_RGB32);
  for (int y = 0; y < b.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < b.width(); ++x) line[x] = 0xFF000000u | b.at(x, y);
  }
  return image;
}

}  // namespace

void PictureBox::paintEvent(QPaintEvent*) {
  if (bitmap_.empty()) return;  // an empty picture shows the window behind it
  const QImage image = OpaqueImage(bitmap_);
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
