#pragma once
// A label that reports every mouse press, whichever button; the second press
// of a double click counts like the first.
#include <QLabel>

class PressLabel : public QLabel {
  Q_OBJECT
 public:
  PressLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

 signals:
  void mouseDown(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};
