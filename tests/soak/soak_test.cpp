// A long session in the real window: digs through every stage and past the
// clear count, commands accepted and refused in every mode, peeks, and at the
// end a clear that saves. Nothing may crash, no error may reach the player,
// and memory must stay where it was after a warm-up.
//
// Counts come from MOGU_SOAK_DIGS and MOGU_SOAK_COMMANDS; without them the
// soak is short enough for every test run. The full soak:
//   bash scripts/soak.sh
//
// The dig's 100 ms pause between its frames is skipped here (a soak of
// 10 000 digs would spend 17 minutes asleep); the pause itself is checked by
// the dig's own tests and by the whole games of the window tests.
#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game.h"
#include "game_folder.h"
#include "main_window.h"
#include "modal_answerer.h"
#include "picture_box.h"
#include "press_label.h"
#include "save_file.h"
#include "sound_effects.h"

#if defined(__SANITIZE_ADDRESS__)
#define MOGU_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOGU_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr int kShortDigs = 1500;
constexpr int kShortCommands = 150;

int EnvCount(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Resident memory of this process in bytes; 0 when it cannot be read.
long Rss() {
  long pages_total = 0, pages_resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
  std::fclose(f);
  return pages_resident * ::sysconf(_SC_PAGESIZE);
}

// Qt's offscreen platform warns at every message box that it cannot pass on
// size hints; over a thousand boxes that buries the soak's own output.
QtMessageHandler previous_handler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QStringLiteral("propagateSizeHints"))) return;
  previous_handler(type, context, text);
}

class NoPauseWindow : public MainWindow {
 public:
  using MainWindow::MainWindow;
  void SleepMs(int ms) override { pauses += ms; }
  long pauses = 0;
};

// Every command is entered on the panel and confirmed with OK; the first eight
// select a mode, the others are refused in silence.
const QString kCommands[] = {
    QStringLiteral("↓↓↓↓"),     QStringLiteral("←↓→↓←↓→↓↑"), QStringLiteral("↓↓↓←←→→"),
    QStringLiteral("↓↓↓→↑↑←"),  QStringLiteral("←→←→←→←→"),  QStringLiteral("↑↓↑↓↑↓↑↓"),
    QStringLiteral("→→→→→→→→"), QStringLiteral("←←←←←←←←"),  QString(),
    QStringLiteral("↑"),        QStringLiteral("↓↓↓↓↓"),     QStringLiteral("←→←→←→←→←→←→←→←→"),
};
constexpr int kCommandCount = int(std::size(kCommands));
constexpr int kAccepted = 8;

class Session {
 public:
  Session(NoPauseWindow& form, ModalAnswerer& answers) : form_(form), answers_(answers) {}

  void Dig() {
    // The clear ends the program; the soak starts a new round before it (or
    // some way past it, after the short cut) and clears once at the very end.
    int32_t& count = form_.game().digs;
    if (count == 99 || count > 150) count = 0;
    const int before = count;
    QTest::mouseClick(form_.digButton, Qt::LeftButton);
    ++digs;
    if (count == before + 1) ++dug;
  }

  void Command() {
    const int which = commands % kCommandCount;
    const QString& arrows = kCommands[which];
    QTest::keyClick(form_.hiddenFocusButton, Qt::Key_Return);
    const bool opened = form_.commandPanel->isVisible();
    for (QChar c : arrows) {
      PressLabel* l = c == QChar(0x2190) ? form_.leftArrowKey : c == QChar(0x2191) ? form_.upArrowKey
                      : c == QChar(0x2193) ? form_.downArrowKey : form_.rightArrowKey;
      QTest::mousePress(l, Qt::LeftButton);
    }
    QTest::mousePress(form_.okKey, Qt::LeftButton);
    if (opened && !form_.commandPanel->isVisible() && form_.game().command_entry.empty()) ++confirmed;
    if (which < kAccepted) ++accepted;
    // A peek after every few commands, as a player checks the secret picture.
    if (commands % 3 == 0) {
      QTest::mousePress(form_.picture, Qt::LeftButton);
      QTest::mouseRelease(form_.picture, Qt::LeftButton);
    }
    ++commands;
  }

  // Digs and commands spread evenly, with a jump past the clear count by the
  // short-cut button now and then; the sounds are let to play out after each
  // round, as they would between a player's clicks.
  void Run(int dig_total, int command_total) {
    const int digs_before = digs, commands_before = commands;
    for (int i = 0; i < dig_total; ++i) {
      const int due = int(int64_t(i + 1) * command_total / dig_total);
      while (commands - commands_before < due) Command();
      if (i % 990 == 500) form_.shortCutButton->click();  // on to the digs that only sound
      Dig();
      if ((digs - digs_before) % 99 == 0) Settle();
    }
    while (commands - commands_before < command_total) Command();
    Settle();
  }

  void Settle() {
    for (int i = 0; i < 2000 && form_.sound().mixer().Busy(); ++i) QTest::qWait(5);
    QTest::qWait(60);  // a status tick collects the finished waves
  }

  // What the soak did, and what the game was seen to do: a dig counted, a
  // command's panel opened by Return and closed empty by OK.
  int digs = 0;
  int commands = 0;
  int accepted = 0;
  int dug = 0;
  int confirmed = 0;

 private:
  NoPauseWindow& form_;
  ModalAnswerer& answers_;
};

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void aLongSessionKeepsMemoryFlatAndEndsWithASave() {
    const int dig_total = EnvCount("MOGU_SOAK_DIGS", kShortDigs);
    const int command_total = EnvCount("MOGU_SOAK_COMMANDS", kShortCommands);
    previous_handler = qInstallMessageHandler(QuietHandler);
    GameFolder folder;
    // Sounds of 32 frames, so that the queue plays out quickly between rounds.
    for (const char* s : GameFolder::kSounds)
      GameFolder::WriteWave(folder.dir() / "dat" / (std::string(s) + ".wav"), 32);
    SavedRecord saved;
    saved.clear_count = 7;
    saved.best_time = 9999;
    WriteSaveFile(folder.save_file(), saved);

    ModalAnswerer answers;
    NoPauseWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Session session(form, answers);

    // Warm-up: every stage, every command once, the short cut.
    session.Run(2 * 99, kCommandCount);
    const long warm = Rss();
    session.Run(dig_total, command_total);
    const long end = Rss();
    QVERIFY2(warm > 0 && end > 0, "resident memory cannot be read from /proc/self/statm");
    qInfo("soak: %d digs, %d commands (%d accepted); RSS after warm-up %.1f MiB, after the soak %.1f MiB",
          session.digs, session.commands, session.accepted, warm / 1048576.0, end / 1048576.0);

    QCOMPARE(session.dug, session.digs);
    QCOMPARE(session.confirmed, session.commands);
    // Every box was a mode's announcement: no error reached the player.
    for (const SeenBox& box : answers.boxes()) QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(int(answers.boxes().size()), session.accepted);
    QVERIFY(form.pauses > 0);
#ifndef MOGU_UNDER_ASAN
    // Freed memory is not always given back to the system, so a little growth
    // is allowed: 2 MiB, or a sixteenth of a larger process. A picture kept by
    // each two-frame dig would be 4 KiB, over 3 MiB in the short soak and
    // 20 MiB in the full one. (Under AddressSanitizer the
    // quarantine of freed memory swells the process by design; there the
    // leak check at exit stands in for this.)
    const long allowed = std::max(2L << 20, warm / 16);
    QVERIFY2(end - warm <= allowed,
             qPrintable(QStringLiteral("RSS grew from %1 to %2 bytes").arg(warm).arg(end)));
#endif

    // The clear at the end still counts, saves and says goodbye.
    answers.clear();
    form.game().digs = 99;
    form.game().mode = PlayMode::normal;
    QTest::mouseClick(form.digButton, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(answers.boxes().back().text, QStringLiteral("バイバイ☆"));
    SavedRecord after;
    ReadSaveFile(folder.save_file(), after);
    QCOMPARE(after.clear_count, 8);
  }

  void cleanupTestCase() { qInstallMessageHandler(previous_handler); }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
