#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "program_path.h"
#include "run_program.h"

namespace {

// Without a display Qt aborts with a long platform-plugin message; say in one
// line what is missing instead.
bool HaveDisplay() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::fprintf(stderr,
                 "mogu3: no display to open the window on (DISPLAY is not set); "
                 "start it from a desktop session, or under Xvfb with: xvfb-run %s\n",
                 argv[0]);
    return 1;
  }
  // The game reads no command line, and Qt would take options such as
  // -platform, -qwindowtitle or -style from it: Qt gets the program's name
  // only. Its environment variables still choose the display.
  char fallback_name[] = "mogu3";
  char* qt_argv[] = {argc > 0 && argv[0] ? argv[0] : fallback_name, nullptr};
  int qt_argc = 1;
  QApplication app(qt_argc, qt_argv);
  return RunProgram(app, ProgramDir());
}
