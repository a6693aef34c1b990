#include "run_program.h"

#include <QApplication>
#include <QIcon>
#include <exception>

#include "game_location.h"
#include "main_window.h"
#include "message_box.h"
#include "stop_signals.h"

namespace {

// Ends the program once no event handler waits in a message box any more, so
// that the handler that was interrupted has run to its end (a clear counts,
// its best time included) and the record is saved once, whole.
void EndWhenIdle(QApplication& app, QObject& context, MainWindow* const& form) {
  QMetaObject::invokeMethod(
      &context,
      [&app, &context, &form] {
        if (MessageBoxOpen()) {
          EndWhenIdle(app, context, form);
          return;
        }
        const bool saved = form && form->SaveForExit();
        app.exit(saved ? 0 : 1);
      },
      Qt::QueuedConnection);
}

}  // namespace

int RunProgram(QApplication& app, const std::filesystem::path& program_dir) {
  // The icon lives in this static library, where nothing else refers to it:
  // without this the linker leaves it out of the program.
  Q_INIT_RESOURCE(icon);
  app.setApplicationName(kApplicationTitle);
  app.setDesktopFileName(QStringLiteral("mogu3"));
  app.setWindowIcon(QIcon(QStringLiteral(":/mogu3.xpm")));
  std::unique_ptr<MainWindow> form;
  MainWindow* form_ptr = nullptr;
  // Told to end from outside, the program closes as the player would, but
  // unseen: nobody is there to answer a box, so none shows and the farewell is
  // left out.
  bool ending = false;
  StopSignals stop([&](int) {
    if (ending) return;
    ending = true;
    SetMessageBoxesQuiet(true);
    EndWhenIdle(app, stop, form_ptr);
  });
  struct Unquiet {
    ~Unquiet() { SetMessageBoxesQuiet(false); }
  } unquiet;

  try {
    form = std::make_unique<MainWindow>(FindGameFolders(program_dir));
  } catch (const std::exception& e) {
    ShowFatalError(QString::fromUtf8(e.what()));
    return 1;
  }
  form_ptr = form.get();
  if (!ending) form->show();
  return app.exec();
}
