/*
 * Paints a one-pixel rectangle outline in its colour just inside its bounds; mouse events pass
 * through to widgets beneath.
 */
#include "shape_outline.h"

#include <QPainter>

ShapeOutline::ShapeOutline(QColor pen, QWidget* parent) : QWidget(parent), pen_(pen) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeOutline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(pen_, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, width() - 1, height() - 1);
}
