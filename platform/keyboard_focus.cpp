/*
 * KeyboardFocus filters events on each listed control to add dialog-style keys. Arrow presses ask
 * Neighbour for the next usable control and move the focus there. Return and Space click the
 * focused button, and a left mouse press focuses an enabled button. Controls are kept as QPointer,
 * so a deleted one reads as null and is passed over.
 */
#include "keyboard_focus.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

// Parented to the window, the filter is deleted along with it.
KeyboardFocus::KeyboardFocus(QWidget* window, const QList<QWidget*>& controls)
    : QObject(window), window_(window) {
  for (QWidget* w : controls) {
    controls_.append(w);
    w->installEventFilter(this);
  }
}

QWidget* KeyboardFocus::Neighbour(QWidget* from, int step) const {
  const int n = int(controls_.size());
  int i = 0;
  while (i < n && controls_[i] != from) ++i;
  // With step +1 and `from` not listed, i becomes n-1, so the search begins at index 0.
  if (i == n) i = step > 0 ? n - 1 : 0;  // focus elsewhere: start at an end
  for (int k = 1; k <= n; ++k) {
    // The outer modulo keeps a negative index in range: i=0, k=1, n=5 gives (-1%5+5)%5 = 4.
    QWidget* w = controls_[((i + step * k) % n + n) % n];
    if (w && w->isVisible() && w->isEnabled() && w != from) return w;
  }
  return from;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    // The event still returns false, so the button handles the press as usual.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && qobject_cast<QAbstractButton*>(widget) &&
        widget->isEnabled())
      widget->setFocus(Qt::MouseFocusReason);
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);

  int step = 0;
  switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      step = 1;
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      step = -1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return clicks at once, and again with every key repeat, as a dialog does.
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (event->type() == QEvent::KeyPress) button->click();
        return true;
      }
      return false;
    case Qt::Key_Space:
      // Space clicks once, when the key comes up; Qt's own handling is kept
      // out so that it cannot click a second time.
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) button->click();
        return true;
      }
      return false;
    default:
      return false;
  }
  // Alt with an arrow is left to Qt.
  if (key->modifiers() & Qt::AltModifier) return false;
  // Only presses, auto-repeats included, move the focus; the arrow's release is still consumed
  // below.
  if (event->type() == QEvent::KeyPress) {
    if (QWidget* next = Neighbour(widget, step); next != widget) next->setFocus(Qt::OtherFocusReason);
  }
  return true;
}
