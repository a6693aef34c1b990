#pragma once
// SIGTERM, SIGINT and SIGHUP ask the program to end: `kill`, a service
// manager, a terminal's Ctrl+C or the terminal going away. A signal handler
// may do next to nothing, so it only writes the signal's number into a pipe;
// the event loop that runs at that moment, a message box's included, reads it
// and calls on_signal on the program's own thread.
//
// A signal that was ignored when the program started stays ignored: that is
// how nohup and a shell's background jobs ask for the program to go on.
#include <QObject>
#include <functional>

class QSocketNotifier;

class StopSignals : public QObject {
 public:
  explicit StopSignals(std::function<void(int signal)> on_signal);
  // Gives the signals back the handling they had before.
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void ReadPipe();

  std::function<void(int)> on_signal_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};
