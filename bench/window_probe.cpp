/*
 * Reports when a program's main window first paints, or how much it costs while idle, as "key
 * value" lines on stdout. WindowProbe filters every event of the application; the first paint of a
 * top-level widget accepted by is_main queues Painted, so it runs after that paint finishes. In
 * first-paint mode Painted prints the start and paint times and ends the process. In idle mode it
 * may click the dig button, waits settle_seconds, takes a snapshot of its own CPU time, a watched
 * process's CPU time and each thread's context switches, waits idle_seconds, and prints the
 * differences before ending. ParseProbeOptions fills ProbeOptions from argv.
 */
#include "window_probe.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// CLOCK_MONOTONIC is shared by the whole system, so a parent's spawn time and this child's paint
// time can be subtracted from each other.
long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

namespace {

// User plus system time of the whole process (all threads), in microseconds.
long long CpuUs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (long long)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
         u.ru_stime.tv_usec;
}

// On-CPU time of every thread of a process, from the scheduler's own
// nanosecond count (finer than the clock ticks of /proc/PID/stat).
long long ProcessCpuUs(int pid) {
  // The first schedstat field is nanoseconds on CPU; a thread that ends between the listing and
  // the open is skipped because the open fails.
  long long ns = 0;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks + "/" + tid + "/schedstat");
    if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(0).toLongLong();
  }
  return ns / 1000;
}

struct ThreadCount {
  QString name;
  long long switches = 0;
};

// Each thread's context switches so far, voluntary and forced: every one is a
// wake-up of that thread.
std::map<long long, ThreadCount> ThreadSwitches() {
  std::map<long long, ThreadCount> counts;
  for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(QStringLiteral("/proc/self/task/") + tid + "/status");
    if (!f.open(QIODevice::ReadOnly)) continue;
    ThreadCount c;
    for (const QByteArray& line : f.readAll().split('\n')) {
      // Spaces become underscores so that the printed wakeups line keeps a single space before its
      // value, the one Finish splits on.
      if (line.startsWith("Name:")) c.name = QString::fromUtf8(line.mid(5).trimmed()).replace(' ', '_');
      if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
        c.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    counts[tid.toLongLong()] = c;
  }
  return counts;
}

// _exit runs no destructors and does not flush stdio, so both streams are flushed first or the
// parent would miss buffered lines.
[[noreturn]] void End() {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(0);
}

}  // namespace

// Flags may come in any order. An unknown flag, or one missing its value, fails. --idle with
// seconds of zero or less leaves no mode unless a later --first-paint or --idle sets one.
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
    } else if (!std::strcmp(argv[i], "--dig")) {
      o.dig = true;
    } else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) {
      o.settle_seconds = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--watch") && i + 1 < argc) {
      o.watch_pid = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--tick-ms") && i + 1 < argc) {
      o.tick_ms = std::atoi(argv[++i]);
    } else {
      mode_given = false;
      break;
    }
  }
  if (!mode_given) {
    std::fprintf(stderr,
                 "usage: %s [--dir PROGRAM_DIR] (--first-paint | --idle SECONDS [--dig] [--settle S] [--watch PID] [--tick-ms N])\n",
                 argv[0]);
    return false;
  }
  return true;
}

WindowProbe::WindowProbe(const ProbeOptions& options, long long main_ns, std::function<bool(QWidget*)> is_main)
    : options_(options), main_ns_(main_ns), is_main_(std::move(is_main)) {
  // An application-wide filter sees paint events of every widget before they are delivered.
  qApp->installEventFilter(this);
}

bool WindowProbe::eventFilter(QObject* watched, QEvent* event) {
  // seen_ makes only the first matching paint count; later paints pass straight through.
  if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() && is_main_(w)) {
      seen_ = true;
      // The window's own paint event comes first; its controls are painted
      // and the result flushed before queued calls run.
      QMetaObject::invokeMethod(this, [this, w] { Painted(w); }, Qt::QueuedConnection);
    }
  }
  // Never consumes an event, so painting itself is left unchanged.
  return false;
}

// sendEvent delivers both events synchronously, so the button's handlers have run before this
// returns.
void ClickButton(QWidget* button) {
  const QPointF at(button->width() / 2.0, button->height() / 2.0);
  const QPointF global = button->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(button, &release);
}

void WindowProbe::Painted(QWidget* window) {
  const long long painted_ns = MonotonicNs();
  // In first-paint mode nothing else runs: the timers below are never started.
  if (!options_.idle) {
    std::printf("main_ns %lld\nfirst_paint_ns %lld\n", main_ns_, painted_ns);
    End();
  }
  if (options_.dig) {
    auto* button = window->findChild<QPushButton*>(QStringLiteral("digButton"));
    if (!button) {
      std::fprintf(stderr, "window probe: --dig, but the window has no dig button\n");
      std::exit(2);
    }
    ClickButton(button);
  }
  // A while to let the start finish (the first ticks of the program's timers
  // still do one-off work), then the window is left alone.
  QTimer::singleShot(int(options_.settle_seconds * 1000), Qt::PreciseTimer, this, [this] {
    const long long cpu0 = CpuUs();
    const long long watched0 = options_.watch_pid ? ProcessCpuUs(options_.watch_pid) : 0;
    const std::map<long long, ThreadCount> threads0 = ThreadSwitches();
    const long long wall0 = MonotonicNs();
    // Baselines are captured by value because the outer lambda's locals are gone when this fires.
    QTimer::singleShot(int(options_.idle_seconds * 1000), Qt::PreciseTimer, this, [this, cpu0, watched0, threads0, wall0] {
      const long long cpu = CpuUs() - cpu0;
      const long long wall = (MonotonicNs() - wall0) / 1000;
      const long long watched = options_.watch_pid ? ProcessCpuUs(options_.watch_pid) - watched0 : 0;
      const std::map<long long, ThreadCount> threads = ThreadSwitches();
      std::printf("idle_cpu_us %lld\nidle_wall_us %lld\n", cpu, wall);
      if (options_.watch_pid) std::printf("watched_cpu_us %lld\n", watched);
      // Threads that began during the idle time count from zero.
      const long long ui = getpid();
      for (const auto& [tid, c] : threads) {
        const auto before = threads0.find(tid);
        // For example, 120 switches at the start and 150 at the end give 30 wake-ups.
        const long long n = c.switches - (before == threads0.end() ? 0 : before->second.switches);
        std::printf("wakeups%s:%s:%lld %lld\n", tid == ui ? "_ui" : "", qPrintable(c.name), tid, n);
      }
      End();
    });
  });
}
