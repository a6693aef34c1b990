// Playing the real window: digs, the clear, commands, the peek picture, the
// maintenance buttons and the clocks.
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "game.h"
#include "game_folder.h"
#include "main_window.h"
#include "modal_answerer.h"
#include "picture_box.h"
#include "press_label.h"
#include "run_program.h"
#include "save_file.h"

namespace {

// Keeps only the low 24 bits, red, green and blue, so the alpha byte of a stored pixel never takes
// part in a comparison; `Of` masks its side the same way.
QRgb Colour(const Bitmap& b, int x, int y) { return QRgb(b.at(x, y)) & 0xFFFFFF; }
// A name missing from GameFolder's picture list gives 0, so `Of` would then match a black pixel
// rather than fail.
QRgb Of(const char* picture) { return GameFolder::PictureColor(picture) & 0xFFFFFF; }
constexpr QRgb kMark = 0xFFFFFF;  // the fixture pictures' top-left pixel

// Remembers what the main picture held each time it was painted.
class PaintWatch : public QObject {
 public:
  // The box is not owned; as an event filter this object sees each of the box's events before the
  // box handles it.
  explicit PaintWatch(PictureBox* box) : box_(box) { box->installEventFilter(this); }
  QRgb last = 0;
  int count = 0;

 protected:
  // Returning false lets the paint go on to the box. Pixel (5,5) lies in the plain field away from
  // the top-left mark, so its colour tells which fixture picture was painted. An empty bitmap is
  // not counted.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !box_->bitmap().empty()) {
      last = Colour(box_->bitmap(), 5, 5);
      ++count;
    }
    return false;
  }

 private:
  PictureBox* box_;
};

// Calls `look` the moment a message box is shown and keeps what it returned.
class BoxShownWatch : public QObject {
 public:
  // Filtering the whole application catches the Show event of any message box the moment it
  // appears, so `look_` runs before the box's own event loop can paint anything.
  explicit BoxShownWatch(std::function<QRgb()> look) : look_(std::move(look)) { qApp->installEventFilter(this); }
  QList<QRgb> seen;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o)) seen << look_();
    return false;
  }

 private:
  std::function<QRgb()> look_;
};

// Member order matters: the folder exists before the window is built from its path. The answerer
// is constructed before `form`, so its polling timer is already running when the window can open
// boxes. Destruction runs in reverse, removing the temporary folder last.
struct Window {
  GameFolder folder;
  ModalAnswerer answers;
  std::unique_ptr<MainWindow> form;

  Window() {
    form = std::make_unique<MainWindow>(folder.dir());
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void Dig() { QTest::mouseClick(form->digButton, Qt::LeftButton); }
  void Press(PressLabel* label, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(label, button); }
  // Return on the hidden focus button opens the command panel. Each character then picks a key:
  // U+2190 gives left, U+2191 up and U+2193 down, and any other character gives right. OK submits.
  // For example, "↓↓↓↓" presses the down key four times before OK.
  void Enter(const QString& arrows) {
    QTest::keyClick(form->hiddenFocusButton, Qt::Key_Return);
    for (QChar c : arrows) {
      PressLabel* l = c == QChar(0x2190) ? form->leftArrowKey : c == QChar(0x2191) ? form->upArrowKey
                      : c == QChar(0x2193) ? form->downArrowKey : form->rightArrowKey;
      Press(l);
    }
    Press(form->okKey);
  }
};

}  // namespace

class GameTest : public QObject {
  Q_OBJECT

 private slots:
  // `RunProgram` runs the event loop itself, so the digging is queued with a zero timer. That
  // timer fires once the loop has started, finds the MainWindow among the top-level widgets and
  // digs 100 times. The saved count of 4 means this run's clear is announced as the fifth.
  void aWholeGameClearsSavesAndEnds() {
    GameFolder folder;
    SavedRecord saved;
    saved.clear_count = 4;
    saved.best_time = 9999;
    saved.text2 = "\x82\xa0 carried";
    WriteSaveFile(folder.save_file(), saved);
    ModalAnswerer answers;
    struct Seen { int count; QRgb colour; };
    std::vector<Seen> seen;
    QTimer::singleShot(0, [&] {
      MainWindow* form = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<MainWindow*>(w)) form = f;
      QVERIFY(form);
      for (int i = 1; i <= 100; ++i) {
        QTest::mouseClick(form->digButton, Qt::LeftButton);
        // Samples after digs 1 to 99 only. The hundredth dig leads to the closing boxes.
        if (i < 100) seen.push_back({i, Colour(form->picture->bitmap(), 5, 5)});
      }
    });
    QCOMPARE(RunProgram(*qApp, folder.dir()), 0);
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("５回クリアしました\nコマンドモードウィンドウの出現方法：リターンキーを押す"),
                                           QStringLiteral("オカエリナサイ"), QStringLiteral("バイバイ☆")}));
    SavedRecord after;
    ReadSaveFile(folder.save_file(), after);
    // Only the clear count may change. Comparing whole records checks that `text2` and best time
    // 9999 read back exactly as written.
    saved.clear_count = 5;
    QCOMPARE(after, saved);
    // Every stage left its own picture on screen.
    const struct { int from, to; const char* picture; } stages[] = {
        {1, 14, "1"}, {15, 29, "3"}, {30, 44, "5"}, {45, 59, "7"}, {60, 75, "end"}, {76, 99, "end2"}};
    // Each sample is checked against the stage containing its dig number. For example, dig 20
    // falls in 15–29, so pixel (5,5) must have the colour of "3".
    for (const Seen& s : seen)
      for (const auto& st : stages)
        if (s.count >= st.from && s.count <= st.to) QCOMPARE(s.colour, Of(st.picture));
  }

  void aPictureThatFailsEndsTheDigAndTheGameGoesOn() {
    Window w;
    // With 2.bmp gone, the dig ends in one Critical box naming that file. The dig is still
    // counted, the clock does not start, and the earlier picture "1" stays on screen.
    std::filesystem::remove(w.folder.dir() / "cg" / "2.bmp");
    w.Dig();
    QCOMPARE(w.answers.boxes().size(), size_t(1));
    QCOMPARE(w.answers.boxes()[0].icon, QMessageBox::Critical);
    QVERIFY(w.answers.boxes()[0].text.contains(QStringLiteral("2.bmp")));
    QCOMPARE(w.form->game().digs, 1);
    QVERIFY(!w.form->gameClock->isActive());
    QCOMPARE(Colour(w.form->picture->bitmap(), 5, 5), Of("1"));
    w.Dig();
    QCOMPARE(w.answers.boxes().size(), size_t(2));
    QCOMPARE(w.form->game().digs, 2);
    QVERIFY(w.form->isVisible());
  }

  void theFirstDigStartsTheClockWhichCountsUnderAMessageBox() {
    Window w;
    w.Dig();
    QVERIFY(w.form->gameClock->isActive());
    QCOMPARE(w.form->game().clock_seconds, 0);
    // Hold the next box open for a while: the clock keeps ticking under it.
    QElapsedTimer held;
    // The answerer polls about every 5 ms. `held` starts at the first poll and keeps the box open
    // until 2300 ms have passed. A count of at least 2 seconds afterwards shows the game clock
    // ticked inside the box's modal loop.
    w.answers.before_answer = [&](QMessageBox*) {
      if (!held.isValid()) held.start();
      return held.elapsed() >= 2300;
    };
    w.Enter(QStringLiteral("↓↓↓↓"));
    QCOMPARE(w.answers.texts(), QStringList{QStringLiteral("ノーマルベーシックモード")});
    QVERIFY2(w.form->game().clock_seconds >= 2, qPrintable(QString::number(w.form->game().clock_seconds)));
    // Gives the label up to 500 ms to show the current count. For example, 2 must read "2秒".
    QTRY_COMPARE_WITH_TIMEOUT(w.form->timeValue->text(), QString::number(w.form->game().clock_seconds) + QStringLiteral("秒"), 500);
  }

  // A negative saved level is shown as is, "-5level". The save's best time of 77 replaces the
  // fixture's 9999.
  void statusLabelsFollowTheState() {
    GameFolder folder;
    SavedRecord saved;
    saved.clear_count = 3;
    saved.level = -5;
    saved.best_time = 77;
    WriteSaveFile(folder.save_file(), saved);
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QTRY_COMPARE(form.digCountValue->text(), QStringLiteral("0回"));
    QCOMPARE(form.clearCountValue->text(), QStringLiteral("3回"));
    QCOMPARE(form.levelValue->text(), QStringLiteral("-5level"));
    QCOMPARE(form.timeValue->text(), QStringLiteral("0秒"));
    QCOMPARE(form.bestTimeValue->text(), QStringLiteral("77秒"));
    QCOMPARE(form.keyCountValue->text(), QStringLiteral("00"));
    // Setting the count directly, with no dig, must still reach the label within QTRY's timeout.
    form.game().digs = 41;
    QTRY_COMPARE(form.digCountValue->text(), QStringLiteral("41回"));
    QCOMPARE(form.keyCountValue->text(), QStringLiteral("00"));
  }

  void maintenanceButtonsAnswerTheArrowKeysAndReturn() {
    Window w;
    w.form->game().record.clear_count = 12;
    w.form->game().record.level = 3;
    w.form->game().record.best_time = 50;
    QWidget* start = w.form->hiddenFocusButton;
    const struct { int rights; const char* name; } presses[] = {
        {1, "addClearButton"},
        {2, "shortCutButton"},
        {5, "levelUpButton"},
        {4, "resetRecordsButton"},
    };
    for (const auto& p : presses) {
      // Focus returns to the same start before each press, so each count of Right presses reaches
      // one fixed button.
      start->setFocus();
      for (int i = 0; i < p.rights; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      // Each value is checked right after its press, because the final reset clears clear count
      // and level again.
      if (QLatin1String(p.name) == QLatin1String("addClearButton")) QCOMPARE(w.form->game().record.clear_count, 13);
      if (QLatin1String(p.name) == QLatin1String("shortCutButton")) QCOMPARE(w.form->game().digs, 98);
      if (QLatin1String(p.name) == QLatin1String("levelUpButton")) QCOMPARE(w.form->game().record.level, 4);
    }
    // The reset zeroes clear count and level and puts best time back to 9999, all without a box
    // and without opening the panel.
    QCOMPARE(w.form->game().record.clear_count, 0);
    QCOMPARE(w.form->game().record.level, 0);
    QCOMPARE(w.form->game().record.best_time, 9999);
    QVERIFY(!w.form->commandPanel->isVisible());
    QVERIFY(w.answers.boxes().empty());
    QTRY_COMPARE(w.form->bestTimeValue->text(), QStringLiteral("9999秒"));
  }

  void returnOpensThePanelAndTheEntryIsEchoed() {
    Window w;
    QTest::keyClick(w.form->hiddenFocusButton, Qt::Key_Return);
    QVERIFY(w.form->commandPanel->isVisible());
    QCOMPARE(w.form->commandEntry->text(), QString());
    w.Press(w.form->leftArrowKey);
    w.Press(w.form->downArrowKey, Qt::RightButton);  // any button adds its arrow
    // A double click, as the system delivers it: a press, then a double-click
    // event in place of the second press. Both count.
    QTest::mouseClick(w.form->rightArrowKey, Qt::LeftButton);
    QTest::mouseDClick(w.form->rightArrowKey, Qt::LeftButton);
    QTRY_COMPARE(w.form->commandEntry->text(), QStringLiteral("←↓→→"));
    // Return again only empties the entry; the panel stays.
    QTest::keyClick(w.form->hiddenFocusButton, Qt::Key_Return);
    QVERIFY(w.form->commandPanel->isVisible());
    // The game's own entry string must be empty too, not only the label showing it.
    QCOMPARE(QString::fromStdString(w.form->game().command_entry), QString());
    // A long entry runs on over the closing bracket.
    for (int i = 0; i < 11; ++i) w.Press(w.form->upArrowKey);
    QTRY_COMPARE(w.form->commandEntry->text(), QString(11, QChar(0x2191)));
    QVERIFY(w.form->commandEntry->geometry().right() > w.form->entryCloseBracket->geometry().left());
    w.Press(w.form->okKey);
    QVERIFY(!w.form->commandPanel->isVisible());
    QVERIFY(w.answers.boxes().empty());
    QCOMPARE(w.form->game().mode, PlayMode::normal);
  }

  void aCommandShowsTheChangePictureBeforeItsAnnouncement() {
    Window w;
    // Each paint of the main picture updates `watch.last`. `shown` copies it at the moment the
    // announcement box appears.
    PaintWatch watch(w.form->picture);
    // What the picture showed when the box came up, before the box's own
    // event loop got to paint anything that was only scheduled.
    BoxShownWatch shown([&] { return watch.last; });
    w.Enter(QStringLiteral("←→←→←→←→"));
    QCOMPARE(w.answers.texts(), QStringList{QStringLiteral("ミラーモード")});
    // Exactly one colour seen, that of "change": the change picture had already been painted when
    // the announcement opened.
    QCOMPARE(shown.seen, QList<QRgb>{Of("change")});
    QCOMPARE(w.form->game().mode, PlayMode::mirror);
    // The peek picture is turned by half a turn, its mark now bottom right.
    QCOMPARE(Colour(w.form->peekPicture->bitmap(), 31, 31), kMark);
    // The next dig is drawn in the new mode.
    w.Dig();
    // After the dig the mark sits in the opposite corner, while (0,0) holds the plain colour of
    // "1".
    QCOMPARE(Colour(w.form->picture->bitmap(), 31, 31), kMark);
    QCOMPARE(Colour(w.form->picture->bitmap(), 0, 0), Of("1"));
  }

  // Each row gives the arrows to enter, the expected integer value of the game's mode, and the one
  // announcement text.
  void everyCommandSelectsItsModeAndTheDigsFollowIt_data() {
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("normal") << QStringLiteral("↓↓↓↓") << 0 << QStringLiteral("ノーマルベーシックモード");
    QTest::newRow("little") << QStringLiteral("←↓→↓←↓→↓↑") << 1 << QStringLiteral("リトルモード");
    QTest::newRow("another") << QStringLiteral("↓↓↓←←→→") << 2 << QStringLiteral("アナザーモード");
    QTest::newRow("maniac") << QStringLiteral("↓↓↓→↑↑←") << 3 << QStringLiteral("マニアックモード");
    QTest::newRow("mirror") << QStringLiteral("←→←→←→←→") << 4 << QStringLiteral("ミラーモード");
    QTest::newRow("hidden") << QStringLiteral("↑↓↑↓↑↓↑↓") << 5 << QStringLiteral("ヒドゥンモード");
    QTest::newRow("right") << QStringLiteral("→→→→→→→→") << 6 << QStringLiteral("ライトモード");
    QTest::newRow("left") << QStringLiteral("←←←←←←←←") << 7 << QStringLiteral("レフトモード");
  }

  void everyCommandSelectsItsModeAndTheDigsFollowIt() {
    QFETCH(QString, arrows);
    QFETCH(int, mode);
    QFETCH(QString, announcement);
    Window w;
    w.Enter(arrows);
    QCOMPARE(w.answers.texts(), QStringList{announcement});
    QCOMPARE(int(w.form->game().mode), mode);
    // Before any dig, every command leaves the change picture in the main box.
    QCOMPARE(Colour(w.form->picture->bitmap(), 5, 5), Of("change"));
    w.Dig();
    const Bitmap& b = w.form->picture->bitmap();
    // Where each mode leaves the picture's colour and where black.
    const QRgb pic = Of("1");
    // Each mode is checked at a few pixels: the white mark, the colour of "1", or black (0).
    switch (mode) {
      case 0: QCOMPARE(Colour(b, 5, 5), pic); QCOMPARE(Colour(b, 0, 0), kMark); break;
      case 1: QCOMPARE(Colour(b, 8, 8), kMark); QCOMPARE(Colour(b, 20, 20), pic); break;
      // For modes 2 and 3 the centre must carry the picture's colour and the top-left corner must
      // not be the mark.
      case 2: case 3: QCOMPARE(Colour(b, 16, 16), pic); QVERIFY(Colour(b, 0, 0) != kMark); break;
      case 4: QCOMPARE(Colour(b, 31, 31), kMark); break;
      case 5: QCOMPARE(Colour(b, 5, 5), QRgb(0)); QCOMPARE(Colour(b, 31, 31), QRgb(0)); break;
      case 6: QCOMPARE(Colour(b, 5, 5), QRgb(0)); QCOMPARE(Colour(b, 5, 20), pic); break;
      case 7: QCOMPARE(Colour(b, 20, 5), QRgb(0)); QCOMPARE(Colour(b, 5, 5), pic); break;
    }
  }

  void thePeekPictureShowsWhileTheMouseIsHeld() {
    Window w;
    // Only a left press shows the peek picture, and only its release hides it again.
    QTest::mousePress(w.form->picture, Qt::LeftButton);
    QVERIFY(w.form->peekPicture->isVisible());
    QTest::mouseRelease(w.form->picture, Qt::LeftButton);
    QVERIFY(!w.form->peekPicture->isVisible());
    // Another button does not keep the mouse: the peek stays until the next dig.
    QTest::mousePress(w.form->picture, Qt::RightButton);
    QTest::mouseRelease(w.form->picture, Qt::RightButton);
    QVERIFY(w.form->peekPicture->isVisible());
    QTest::mouseClick(w.form->peekPicture, Qt::LeftButton);  // presses on it do nothing
    QVERIFY(w.form->peekPicture->isVisible());
    w.Dig();
    QVERIFY(!w.form->peekPicture->isVisible());
    // The dig hands focus back to the hidden button, the widget that takes Return in the other
    // tests.
    QCOMPARE(QApplication::focusWidget(), w.form->hiddenFocusButton);
  }
};

// Builds the application object these tests rely on, including `qApp` for `RunProgram`, and runs
// each private slot in turn. For slots ending in `_data`, their rows feed the slot of the same
// name.
QTEST_MAIN(GameTest)
#include "game_test.moc"
