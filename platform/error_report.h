#pragma once
// An error that escapes an event handler ends that handler only; the player
// sees it in the error report and the program goes on with the next event.
#include <exception>
#include <utility>

#include <QString>

#include "message_box.h"

template <class F>
void RunHandler(QWidget* parent, F&& handler) {
  try {
    std::forward<F>(handler)();
  } catch (const std::exception& e) {
    ShowErrorReport(parent, QString::fromUtf8(e.what()));
  }
}
