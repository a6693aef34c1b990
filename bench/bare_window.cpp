// The toolkit's floor for the window benchmarks: an empty Qt window of the
// game window's client size, started and left alone the same way (with
// --tick-ms, an empty timer as well).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "window_probe.h"

int main(int argc, char** argv) {
  const long long main_ns = MonotonicNs();
  ProbeOptions options;
  if (!ParseProbeOptions(argc, argv, options)) return 2;
  QApplication app(argc, argv);
  QWidget window;
  WindowProbe probe(options, main_ns, [&](QWidget* w) { return w == &window; });
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(205, 248);
  QTimer tick;
  if (options.tick_ms > 0) {
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(options.tick_ms);
  }
  window.show();
  return app.exec();
}
