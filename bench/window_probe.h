#pragma once
// What the two window programs of the benchmarks (the game's start and a bare
// Qt window) do once their main window is up. Either
//   --first-paint   print when main() began and when the first paint of the
//                   main window was complete (CLOCK_MONOTONIC, ns), and end
//                   the process at once;
//   --idle SECONDS  one second after the first paint, when the start is over,
//                   leave the window alone for that long, print the CPU time
//                   the whole process used meanwhile (user + system, all
//                   threads, µs) and the wake-ups of each of its threads
//                   (voluntary and forced context switches), and end the
//                   process.
// With --idle, also:
//   --dig           press the main window's dig button (digButton) once, right
//                   after the first paint, before the settling time;
//   --settle S      settle for S seconds instead of one before the idle time;
//   --watch PID     print the CPU time that process PID used over the same
//                   idle time (a sound server, say), all its threads.
// And, for the bare window only:
//   --tick-ms N     run an empty timer every N ms (the game's status refresh
//                   without its work).
// The process ends with _exit: tearing the window down is not part of either
// figure.
#include <QObject>
#include <functional>

class QWidget;

long long MonotonicNs();

// A press and release of the left mouse button in the middle of the button,
// as the platform would deliver them.
void ClickButton(QWidget* button);

struct ProbeOptions {
  bool idle = false;
  double idle_seconds = 0;
  const char* program_dir = nullptr;  // --dir PATH, for the game
  bool dig = false;
  double settle_seconds = 1;
  int watch_pid = 0;
  int tick_ms = 0;
};

// Reads the options above; prints usage and returns false on anything else.
bool ParseProbeOptions(int argc, char** argv, ProbeOptions& options);

class WindowProbe : public QObject {
 public:
  // is_main tells the main window from any other window (a message box).
  WindowProbe(const ProbeOptions& options, long long main_ns, std::function<bool(QWidget*)> is_main);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Painted(QWidget* window);

  ProbeOptions options_;
  long long main_ns_;
  std::function<bool(QWidget*)> is_main_;
  bool seen_ = false;
};
