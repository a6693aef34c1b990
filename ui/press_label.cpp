/*
 * Forwards every mouse press, a double click's second included, as mouseDown.
 */
#include "press_label.h"

#include <QMouseEvent>

void PressLabel::mousePressEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
void PressLabel::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDown(e->button()); }
