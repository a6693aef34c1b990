#include "stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array kStopSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe of the one StopSignals there is; -1 without one.
volatile sig_atomic_t write_end = -1;
std::array<struct sigaction, kStopSignals.size()> previous{};
std::array<bool, kStopSignals.size()> taken{};

void OnSignal(int signal) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a request to end; one more adds nothing.
  [[maybe_unused]] ssize_t written = ::write(write_end, &byte, 1);
  errno = saved_errno;
}

}  // namespace

StopSignals::StopSignals(std::function<void(int)> on_signal) : on_signal_(std::move(on_signal)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without the pipe the signals keep their usual effect and end the
    // program unsaved; the game itself still works.
    std::fprintf(stderr, "mogu3: signals will end the game without saving (pipe: %s)\n", std::strerror(errno));
    return;
  }
  write_end = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadPipe(); });

  struct sigaction action{};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], nullptr, &previous[i]);
    taken[i] = previous[i].sa_handler != SIG_IGN;
    if (taken[i]) ::sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    if (taken[i]) ::sigaction(kStopSignals[i], &previous[i], nullptr);
  taken = {};
  write_end = -1;
  delete notifier_;
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void StopSignals::ReadPipe() {
  unsigned char bytes[16];
  for (;;) {
    const ssize_t n = ::read(pipe_[0], bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) on_signal_(bytes[i]);
  }
}
