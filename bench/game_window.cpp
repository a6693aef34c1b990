// The game's own start for the window benchmarks: the program's start-up path
// (RunProgram: title, the main window with its sound device, show, event
// loop) on a given program folder, watched by the probe.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "run_program.h"
#include "window_probe.h"

int main(int argc, char** argv) {
  const long long main_ns = MonotonicNs();
  ProbeOptions options;
  if (!ParseProbeOptions(argc, argv, options) || !options.program_dir) {
    if (!options.program_dir) std::fprintf(stderr, "game_window: --dir PROGRAM_DIR is required\n");
    return 2;
  }
  QApplication app(argc, argv);
  WindowProbe probe(options, main_ns, [](QWidget* w) { return w->inherits("MainWindow"); });
  return RunProgram(app, options.program_dir);
}
