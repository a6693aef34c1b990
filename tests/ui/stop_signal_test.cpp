// The program told to end by a signal while it runs: whatever waits for an
// answer at that moment, the record is saved exactly once, whole, and no box
// shows after the signal. The built program is stopped the same way in
// tests/app/stop_signals.sh.
#include <signal.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game_folder.h"
#include "main_window.h"
#include "message_box.h"
#include "modal_answerer.h"
#include "run_program.h"
#include "save_file.h"
#include "save_file_io.h"

namespace {

int saves = 0;
int CountSaves(save_file_io::Step step) {
  if (step == save_file_io::Step::rename) ++saves;
  return 0;
}

MainWindow* TheForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<MainWindow*>(w)) return f;
  return nullptr;
}

}  // namespace

class StopSignalTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    saves = 0;
    save_file_io::fault_hook = &CountSaves;
  }
  void cleanup() { save_file_io::fault_hook = nullptr; }

  void theRecordIsSavedOnceWhateverWaits_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<std::function<void(MainWindow&)>>("play");
    // Boxes that nobody answers, in the order they open; the signal comes
    // when the last of them is up.
    QTest::addColumn<QStringList>("waiting");
    QTest::addColumn<int>("clearCount");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("newBest");

    const QString hint = QStringLiteral("１０回クリアしました\nタイムモードが追加されました");
    const auto clear = [](MainWindow& f) {
      f.shortCutButton->click();
      f.digButton->click();
      f.digButton->click();
    };
    // Nothing waits: a maintenance key's change is saved, no farewell.
    QTest::newRow("idle") << SIGTERM << std::function<void(MainWindow&)>([](MainWindow& f) {
      f.levelUpButton->click();
      raise(SIGTERM);
    }) << QStringList() << 9 << 1 << false;
    // The tenth clear's hint is up: the clear goes on to its end, best time
    // included, and its result and the farewell never show.
    QTest::newRow("clear hint") << SIGINT << std::function<void(MainWindow&)>(clear) << QStringList{hint} << 10 << 0
                                << true;
    // An error report that a timer raised over the hint: the handler under
    // both boxes still runs to its end before the record is saved.
    QTest::newRow("report over the hint")
        << SIGTERM << std::function<void(MainWindow&)>([clear](MainWindow& f) {
             QTimer::singleShot(0, &f, [&f] { ShowErrorReport(&f, QStringLiteral("over the hint")); });
             clear(f);
           })
        << QStringList{hint, QStringLiteral("over the hint.")} << 10 << 0 << true;
    // The farewell is up: the close saved already, and nothing saves again.
    QTest::newRow("farewell") << SIGHUP << std::function<void(MainWindow&)>([](MainWindow& f) {
      f.levelUpButton->click();
      f.close();
    }) << QStringList{QStringLiteral("バイバイ☆")} << 9 << 1 << false;
  }

  void theRecordIsSavedOnceWhateverWaits() {
    QFETCH(int, signal);
    QFETCH(std::function<void(MainWindow&)>, play);
    QFETCH(QStringList, waiting);
    QFETCH(int, clearCount);
    QFETCH(int, level);
    QFETCH(bool, newBest);

    GameFolder folder;
    SavedRecord before;
    before.clear_count = 9;
    before.best_time = 9999;
    before.text2 = "carried";
    WriteSaveFile(folder.save_file(), before);
    saves = 0;

    QStringList shown;
    // The game's clock as the boxes come; it stops before a clear shows any.
    int clock = -1;
    ModalAnswerer answers;
    answers.before_answer = [&](QMessageBox* box) {
      if (MainWindow* form = TheForm()) clock = form->game().clock_seconds;
      if (!shown.contains(box->text())) {
        shown << box->text();
        if (box->text() == waiting.last()) raise(signal);
      }
      return !waiting.contains(box->text());
    };
    QTimer::singleShot(0, [&] {
      MainWindow* form = TheForm();
      QVERIFY(form);
      play(*form);
    });
    QCOMPARE(RunProgram(*qApp, folder.dir()), 0);

    QCOMPARE(saves, 1);
    // No box came after the signal. (A box under another may go unseen.)
    for (const QString& text : shown) QVERIFY2(waiting.contains(text), qPrintable(text));
    if (!waiting.isEmpty()) QVERIFY(shown.contains(waiting.last()));
    SavedRecord after;
    ReadSaveFile(folder.save_file(), after);
    SavedRecord expected = before;
    expected.clear_count = clearCount;
    expected.level = level;
    if (newBest) expected.best_time = clock;
    QCOMPARE(after, expected);
  }
};

QTEST_MAIN(StopSignalTest)
#include "stop_signal_test.moc"
