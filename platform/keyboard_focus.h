#pragma once
// Dialog keyboard handling the game relies on: the arrow keys walk the focus
// through every windowed control in tab order, tab stop or not, wrapping and
// passing over hidden or disabled ones; Return and Space click the focused
// button; a press of the left mouse button, and no other, gives a button the
// focus (its own focus policy should leave clicks out). Plain Qt would neither
// walk buttons with the arrows nor click on Return outside a QDialog, and its
// click focus answers every mouse button.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class KeyboardFocus : public QObject {
  Q_OBJECT
 public:
  // controls: the windowed controls in tab order. Each gets this filter.
  KeyboardFocus(QWidget* window, const QList<QWidget*>& controls);

  // The control after (step +1) or before (step -1) `from` that can take the
  // focus now, or `from` itself when no other can.
  QWidget* Neighbour(QWidget* from, int step) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  QList<QPointer<QWidget>> controls_;
};
