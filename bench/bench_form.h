#pragma once
// The real main window, driven by a benchmark: the same controls, handlers,
// sound and drawing, except that nothing waits for a person. The 100 ms pause
// between a dig's two frames is skipped, message boxes are counted instead of
// shown, and the close after a clear leaves the window open so that the
// digging can go on.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>

#include "main_window.h"

class BenchForm : public MainWindow {
 public:
  using MainWindow::MainWindow;

  void SleepMs(int) override {}
  void ShowMessage(const std::string&) override { ++messages; }
  void CloseWindow() override { ++closes; }

  // Shows the window and lets it paint and settle.
  void ShowAndSettle() {
    show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents();
  }

  int messages = 0;
  int closes = 0;
};
