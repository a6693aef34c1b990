#pragma once
// What the two window programs of the benchmarks (the game's start and a bare
// Qt window) do once their main window is up. Either
//   --first-paint   print when main() began and when the first paint of the
//                   main window was complete (CLOCK_MONOTONIC, ns), and end
//                   the process at once;
//   --idle SECONDS  one second after the first paint, when the start is over,
//                   leave the window alone for that long, print the CPU time
//                   the whole process used meanwhile (user + system, all
//                   threads, µs), and end the process.
// The process ends with _exit: tearing the window down is not part of either
// figure.
#include <QObject>
#include <functional>

class QWidget;

long long MonotonicNs();

struct ProbeOptions {
  bool idle = false;
  double idle_seconds = 0;
  const char* program_dir = nullptr;  // --dir PATH, for the game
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
  void Painted();

  ProbeOptions options_;
  long long main_ns_;
  std::function<bool(QWidget*)> is_main_;
  bool seen_ = false;
};
