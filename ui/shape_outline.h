#pragma once
// A rectangle outline with a hollow brush, one pixel wide.
#include <QColor>
#include <QWidget>

class ShapeOutline : public QWidget {
  Q_OBJECT
 public:
  ShapeOutline(QColor pen, QWidget* parent);
  QColor pen() const { return pen_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor pen_;
};
