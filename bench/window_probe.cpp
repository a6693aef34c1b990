#include "window_probe.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

namespace {

long long CpuUs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (long long)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
         u.ru_stime.tv_usec;
}

[[noreturn]] void End() {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(0);
}

}  // namespace

bool ParseProbeOptions(int argc, char** argv, ProbeOptions& o) {
  bool mode_given = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--first-paint")) {
      o.idle = false;
      mode_given = true;
    } else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc) {
      o.idle = true;
      o.idle_seconds = std::atof(argv[++i]);
      mode_given = o.idle_seconds > 0;
    } else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc) {
      o.program_dir = argv[++i];
    } else {
      mode_given = false;
      break;
    }
  }
  if (!mode_given) {
    std::fprintf(stderr, "usage: %s [--dir PROGRAM_DIR] (--first-paint | --idle SECONDS)\n", argv[0]);
    return false;
  }
  return true;
}

WindowProbe::WindowProbe(const ProbeOptions& options, long long main_ns, std::function<bool(QWidget*)> is_main)
    : options_(options), main_ns_(main_ns), is_main_(std::move(is_main)) {
  qApp->installEventFilter(this);
}

bool WindowProbe::eventFilter(QObject* watched, QEvent* event) {
  if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() && is_main_(w)) {
      seen_ = true;
      // The window's own paint event comes first; its controls are painted
      // and the result flushed before queued calls run.
      QMetaObject::invokeMethod(this, [this] { Painted(); }, Qt::QueuedConnection);
    }
  }
  return false;
}

void WindowProbe::Painted() {
  const long long painted_ns = MonotonicNs();
  if (!options_.idle) {
    std::printf("main_ns %lld\nfirst_paint_ns %lld\n", main_ns_, painted_ns);
    End();
  }
  // A second to let the start finish (the first ticks of the program's timers
  // still do one-off work), then the window is left alone.
  QTimer::singleShot(1000, Qt::PreciseTimer, this, [this] {
    const long long cpu0 = CpuUs();
    const long long wall0 = MonotonicNs();
    QTimer::singleShot(int(options_.idle_seconds * 1000), Qt::PreciseTimer, this, [cpu0, wall0] {
      const long long cpu = CpuUs() - cpu0;
      const long long wall = (MonotonicNs() - wall0) / 1000;
      std::printf("idle_cpu_us %lld\nidle_wall_us %lld\n", cpu, wall);
      End();
    });
  });
}
