#include "run_program.h"

#include <QApplication>
#include <QIcon>
#include <exception>

#include "game_location.h"
#include "message_box.h"
#include "main_window.h"

int RunProgram(QApplication& app, const std::filesystem::path& program_dir) {
  // The icon lives in this static library, where nothing else refers to it:
  // without this the linker leaves it out of the program.
  Q_INIT_RESOURCE(icon);
  app.setApplicationName(kApplicationTitle);
  app.setDesktopFileName(QStringLiteral("mogu3"));
  app.setWindowIcon(QIcon(QStringLiteral(":/mogu3.xpm")));
  std::unique_ptr<MainWindow> form;
  try {
    form = std::make_unique<MainWindow>(FindGameFolders(program_dir));
  } catch (const std::exception& e) {
    ShowFatalError(QString::fromUtf8(e.what()));
    return 1;
  }
  form->show();
  return app.exec();
}
