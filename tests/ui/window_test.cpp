// The main window as the player meets it: its controls, the keyboard, the
// start-up report and the close.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "game.h"
#include "game_folder.h"
#include "keyboard_focus.h"
#include "main_window.h"
#include "modal_answerer.h"
#include "picture_box.h"
#include "press_label.h"
#include "run_program.h"
#include "save_file_io.h"
#include "shape_outline.h"

namespace {

// Reads the file in binary mode so its CR LF pairs reach the caller unchanged.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Counts "\r\n" pairs, so "\r\n42\r\n" gives 2; a lone '\r' or '\n' is not counted. The i + 1
// bound keeps s[i + 1] inside the string and gives 0 for an empty string.
int CountCrlfLines(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '\r' && s[i + 1] == '\n') ++n;
  return n;
}

}  // namespace

// Each slot builds its own GameFolder, ModalAnswerer and window, so no test depends on another's
// state.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks the fixed 205 x 248 size, the position, the 15-pixel bold font and the title-bar
  // buttons. Of the three button hints, only the close button is set. Showing the form must record
  // no box.
  void windowFrame() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("もぐもぐ ３ｒｄＭｉｘ！！！"));
    QCOMPARE(form.size(), QSize(205, 248));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // not resizable
    QCOMPARE(form.pos(), QPoint(350, 193));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().pixelSize(), 15);
    QVERIFY(form.font().bold());
    QCOMPARE(form.font().families().value(0), QStringLiteral("IPAPGothic"));
    QVERIFY(answers.boxes().empty());
  }

  // Gives one row per named child: its object name, its parent's object name, its geometry in
  // parent coordinates, the expected text, its visibility after show and its font's pixel size.
  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("fontPixels");
    // The row tag is the object name, so a failing row names its control.
    auto row = [](const char* name, const char* parent, QRect r, const char* text, bool shown, int px) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << r
                          << QString::fromUtf8(text) << shown << px;
    };
    row("picture", "MainWindow", {4, 4, 200, 200}, "", true, 15);
    row("digCountValue", "MainWindow", {292, 4, 19, 15}, "00", true, 15);
    row("digCountCaption", "MainWindow", {212, 4, 77, 15}, "掘った回数", true, 15);
    row("clearCountValue", "MainWindow", {292, 24, 19, 15}, "00", true, 15);
    row("clearCountCaption", "MainWindow", {212, 24, 72, 15}, "クリア回数", true, 15);
    row("levelValue", "MainWindow", {292, 44, 19, 15}, "00", true, 15);
    row("levelCaption", "MainWindow", {212, 44, 76, 15}, "もぐレベル", true, 15);
    row("timeValue", "MainWindow", {292, 64, 19, 15}, "00", true, 15);
    row("timeCaption", "MainWindow", {212, 64, 42, 15}, "タイム", true, 15);
    row("bestTimeValue", "MainWindow", {292, 84, 19, 15}, "00", true, 15);
    row("bestTimeCaption", "MainWindow", {212, 84, 73, 15}, "ベストtime", true, 15);
    // peekPicture has the same rectangle as picture and starts hidden.
    row("peekPicture", "MainWindow", {4, 4, 200, 200}, "", false, 15);
    row("keyCountCaption", "MainWindow", {212, 104, 47, 15}, "キー数", true, 15);
    row("keyCountValue", "MainWindow", {292, 104, 19, 15}, "00", true, 15);
    row("digButton", "MainWindow", {4, 208, 201, 37}, "踊る", true, 15);
    row("resetRecordsButton", "MainWindow", {296, 220, 97, 25}, "初期化", true, 15);
    row("levelUpButton", "MainWindow", {296, 192, 97, 25}, "レベルｕｐ", true, 15);
    row("hiddenFocusButton", "MainWindow", {208, 220, 85, 25}, "b1", true, 15);
    row("addClearButton", "MainWindow", {297, 164, 97, 25}, "クリア回数", true, 15);
    row("shortCutButton", "MainWindow", {208, 192, 85, 25}, "short cut", true, 15);
    // The panel covers the picture's rectangle and starts hidden. Its children therefore all
    // expect shown false, because isVisible is false while an ancestor is hidden.
    row("commandPanel", "MainWindow", {4, 4, 200, 200}, "", false, 15);
    row("arrowOutline", "commandPanel", {4, 152, 193, 41}, "", false, 15);
    row("leftArrowKey", "commandPanel", {8, 160, 26, 24}, "←", false, 24);
    row("upArrowKey", "commandPanel", {68, 160, 26, 24}, "↑", false, 24);
    row("downArrowKey", "commandPanel", {40, 160, 26, 24}, "↓", false, 24);
    row("rightArrowKey", "commandPanel", {100, 160, 26, 24}, "→", false, 24);
    row("okKey", "commandPanel", {140, 160, 53, 24}, "<OK>", false, 24);
    // The entry starts as eight left arrows, in a 19-pixel font.
    row("commandEntry", "commandPanel", {8, 80, 161, 19}, "←←←←←←←←", false, 19);
    row("panelTitle", "commandPanel", {3, 0, 113, 13}, "－コマンド入力－", false, 13);
    row("entryOpenBracket", "commandPanel", {0, 80, 13, 21}, "[", false, 21);
    row("entryCloseBracket", "commandPanel", {184, 80, 13, 21}, "]", false, 21);
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(int, fontPixels);
    GameFolder folder;
    ModalAnswerer answers;
    // The labels' texts as the form has them, before the first status refresh.
    MainWindow form(folder.dir());
    // The status timer is active from construction, as panelLooks shows. Stopping it before show
    // keeps every value label at its initial "00".
    form.statusTimer->stop();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // findChild searches recursively, so the panel's children are found by name as well.
    auto* w = form.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->isVisible(), shown);
    QCOMPARE(w->font().pixelSize(), fontPixels);
    QVERIFY(w->font().bold());
    // Text is compared only for QLabel and QPushButton widgets; for other types the text column
    // goes unused.
    if (auto* l = qobject_cast<QLabel*>(w)) QCOMPARE(l->text(), text);
    if (auto* b = qobject_cast<QPushButton*>(w)) QCOMPARE(b->text(), text);
    // Only the hidden focus button is a tab stop; the panel and everything on it take no focus.
    const bool tab_stop = w->focusPolicy() & Qt::TabFocus;
    QCOMPARE(tab_stop, name == QStringLiteral("hiddenFocusButton"));
    // Only the picture, its overlays and the dig button are inside the client area.
    const bool inside = QRect(0, 0, 205, 248).contains(w->mapTo(&form, QPoint(w->width() - 1, w->height() - 1)));
    const bool meant_inside = parent == QStringLiteral("commandPanel") || name == "picture" ||
                              name == "peekPicture" || name == "commandPanel" || name == "digButton";
    QCOMPARE(inside, meant_inside);
  }

  // The form is never shown here; only palettes, pens, fonts, child order and timers are read.
  void panelLooks() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    QCOMPARE(form.commandPanel->palette().color(QPalette::Window), QColor(0, 0, 64));
    QVERIFY(form.commandPanel->autoFillBackground());
    QCOMPARE(form.arrowOutline->pen(), QColor(0, 255, 64));
    // The two casts give the braced list one element type, QLabel*, which the other four members
    // then match.
    for (QLabel* l : {static_cast<QLabel*>(form.leftArrowKey), static_cast<QLabel*>(form.okKey), form.commandEntry,
                      form.panelTitle, form.entryOpenBracket, form.entryCloseBracket}) {
      QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 255, 0));
      QCOMPARE(l->font().families().value(0), QStringLiteral("IPAGothic"));
    }
    // Windowed controls lie above the pictures and labels, the panel on top.
    const QObjectList order = form.children();
    const auto at = [&](QObject* o) { return order.indexOf(o); };
    QVERIFY(at(form.picture) < at(form.peekPicture));
    QVERIFY(at(form.peekPicture) < at(form.digButton));
    QVERIFY(at(form.keyCountValue) < at(form.digButton));
    // Every direct child widget except the panel must come before it, which makes the panel the
    // topmost.
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != form.commandPanel) QVERIFY(at(w) < at(form.commandPanel));
    // The status timer runs at 50 ms from construction; the 1000 ms game clock is idle until
    // something starts it.
    QCOMPARE(form.statusTimer->interval(), 50);
    QVERIFY(form.statusTimer->isActive());
    QCOMPARE(form.gameClock->interval(), 1000);
    QVERIFY(!form.gameClock->isActive());
  }

  void arrowKeysWalkTheFocus() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Focus starts on hiddenFocusButton, and Tab leaves it there because it is the only tab stop.
    QCOMPARE(QApplication::focusWidget(), form.hiddenFocusButton);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.hiddenFocusButton);

    const QList<QWidget*> forward = {form.addClearButton, form.shortCutButton, form.digButton, form.resetRecordsButton, form.levelUpButton, form.hiddenFocusButton};
    // Each key makes a full cycle of six presses and ends back on hiddenFocusButton. The second
    // key therefore starts from the same place.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
      for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), expected);
      }
    }
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
      // rbegin() + 1 skips hiddenFocusButton, so going backwards the stops are levelUp,
      // resetRecords, dig, shortCut and addClear. The sixth press, below, returns to
      // hiddenFocusButton.
      for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), *it);
      }
      QTest::keyClick(QApplication::focusWidget(), key);
      QCOMPARE(QApplication::focusWidget(), form.hiddenFocusButton);
    }
    // Alt held: the arrows leave the focus alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form.hiddenFocusButton);
  }

  void returnAndSpaceClickTheFocusedButton() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      // A fresh spy per key means each count covers a single press.
      QSignalSpy clicks(form.hiddenFocusButton, &QPushButton::clicked);
      QTest::keyClick(form.hiddenFocusButton, key);
      QCOMPARE(clicks.count(), 1);
    }
    // A mouse press on the dig button takes the focus there.
    QTest::mousePress(form.digButton, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.digButton);
    // Releasing after the check keeps the button from being left pressed for later code.
    QTest::mouseRelease(form.digButton, Qt::LeftButton);
  }

  // Only the left button presses a button and takes its focus; a press with
  // another one leaves the focus where it was, so Return still does what the
  // focused button does.
  void onlyTheLeftButtonTakesTheFocus() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QList<QPushButton*> buttons = {form.digButton, form.resetRecordsButton, form.levelUpButton, form.addClearButton, form.shortCutButton};
    // Each button gets a right and a middle click and double-click. Focus and the clicked count
    // must stay unchanged.
    for (QPushButton* target : buttons) {
      for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QSignalSpy clicks(target, &QPushButton::clicked);
        QTest::mouseClick(target, other);
        QTest::mouseDClick(target, other);
        QCOMPARE(QApplication::focusWidget(), form.hiddenFocusButton);
        QCOMPARE(clicks.count(), 0);
      }
    }
    // Focus is still on hiddenFocusButton, so Return opens the command panel, and the dig count
    // stays 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(form.commandPanel->isVisible());
    QCOMPARE(form.game().digs, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // empties the entry; the panel stays

    // The left button's press takes the focus, the release away from the
    // button leaves it unclicked.
    for (QPushButton* target : buttons) {
      QSignalSpy clicks(target, &QPushButton::clicked);
      QTest::mousePress(target, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), target);
      // Releasing at (-20, -20), outside the button, ends the press without emitting clicked.
      QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-20, -20));
      QCOMPARE(clicks.count(), 0);
    }
    QVERIFY(answers.boxes().empty());
  }

  // The report comes while the program builds its window, before it shows;
  // the game starts from a blank record all the same and with its start
  // pictures.
  void missingSaveFileIsReportedBeforeTheWindowShows() {
    GameFolder folder;
    // Removes the save file so that loading it fails at start-up.
    std::filesystem::remove(folder.save_file());
    // RunProgram builds its own window, so the test finds it among the top-level widgets; the
    // result is null if none exists.
    const auto form_now = [] {
      MainWindow* form = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<MainWindow*>(w)) form = f;
      return form;
    };
    // The predicate is true only when a MainWindow exists and is visible; the form_visible checks
    // below rely on it.
    ModalAnswerer answers([&] { return form_now() && form_now()->isVisible(); });
    QRgb start_picture = 0, start_peek = 0;
    SavedRecord at_start;
    // The preset text makes the later comparison with SavedRecord{} fail if the timer never copied
    // the record.
    at_start.text1 = "never read";
    // Fires 50 ms after RunProgram's event loop starts. It samples pixel (5, 5) of both pictures,
    // copies the record and closes the window. With no window it exits with 2, which fails the
    // check on RunProgram's result.
    QTimer::singleShot(50, [&] {
      MainWindow* form = form_now();
      if (!form) return QApplication::exit(2);
      // Masking with 0xFFFFFF drops alpha, so only the RGB values are compared.
      start_picture = QRgb(form->picture->bitmap().at(5, 5)) & 0xFFFFFF;
      start_peek = QRgb(form->peekPicture->bitmap().at(5, 5)) & 0xFFFFFF;
      at_start = form->game().record;
      form->close();
    });
    QCOMPARE(RunProgram(*qApp, folder.dir()), 0);
    QCOMPARE(at_start, SavedRecord{});
    // Two boxes arrive in order: the missing-file error, then the farewell on close.
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("ﾌｧｲﾙが見つかりません."), QStringLiteral("バイバイ☆")}));
    const SeenBox box = answers.boxes()[0];
    QCOMPARE(box.caption, QStringLiteral("もぐもぐ３"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(!box.form_visible);
    QVERIFY(answers.boxes()[1].form_visible);  // the farewell comes over the window
    QCOMPARE(start_picture, GameFolder::PictureColor("1") & 0xFFFFFF);
    QCOMPARE(start_peek, GameFolder::PictureColor("p") & 0xFFFFFF);
  }

  // A negative level and table[512], the last of the 513 table values in a fresh save, check that
  // every field survives the load.
  void loadReadsTheWholeRecord() {
    GameFolder folder;
    SavedRecord saved;
    saved.text1 = "keep";
    saved.clear_count = 7;
    saved.level = -5;
    saved.best_time = 321;
    saved.table[512] = 9;
    WriteSaveFile(folder.save_file(), saved);
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    QCOMPARE(form.game().record, saved);
    QVERIFY(answers.boxes().empty());
  }

  void closingSavesAndSaysGoodbye() {
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().record.clear_count = 42;
    QVERIFY(form.close());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("バイバイ☆")});
    QCOMPARE(answers.boxes()[0].icon, QMessageBox::NoIcon);
    QVERIFY(!form.isVisible());
    const std::string saved = ReadFile(folder.save_file());
    // 521 lines are the 8 head fields plus 513 table values, as in FreshSaveBytes.
    QCOMPARE(CountCrlfLines(saved), 521);
    // An empty text1 line comes first, then the clear count set above.
    QCOMPARE(saved.substr(0, 6), std::string("\r\n42\r\n"));
  }

  // Ways a save can fail, each with what breaks it and what mends it again.
  void aFailedSaveKeepsTheWindowOpen_data() {
    // Cause 0 removes every write permission from the save; cause 1 makes the write step report
    // ENOSPC, which is 28 on Linux.
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("report");
    QTest::newRow("read-only save") << 0 << QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました.");
    // The disk fills up while the new save is being written.
    QTest::newRow("full disk") << 1 << QStringLiteral("I/O ｴﾗｰ (28)");
  }

  void aFailedSaveKeepsTheWindowOpen() {
    QFETCH(int, cause);
    QFETCH(QString, report);
    GameFolder folder;
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::string before = ReadFile(folder.save_file());
    const auto break_it = [&] {
      if (cause == 0)
        std::filesystem::permissions(folder.save_file(), std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_write |
                                                             std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
      else
        save_file_io::fault_hook = [](save_file_io::Step step) {
          return step == save_file_io::Step::write ? ENOSPC : 0;
        };
    };
    // Undoes both breakages whatever the cause; adding owner_write is harmless if it was never
    // removed.
    const auto mend_it = [&] {
      save_file_io::fault_hook = nullptr;
      std::filesystem::permissions(folder.save_file(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
    };
    break_it();
    form.game().record.clear_count = 6;
    const bool closed = form.close();
    // Mending comes before any QVERIFY, because a failed check returns from the slot and would
    // leave the file read-only or the hook set.
    mend_it();
    QVERIFY(!closed);
    QVERIFY(form.isVisible());
    QCOMPARE(answers.texts(), QStringList{report});
    QCOMPARE(answers.boxes()[0].icon, QMessageBox::Critical);
    // The old save is byte for byte unchanged, so a failed save leaves the previous one intact.
    QCOMPARE(ReadFile(folder.save_file()), before);
    // The window still works, and the next attempt saves again.
    QSignalSpy clicks(form.hiddenFocusButton, &QPushButton::clicked);
    QTest::keyClick(form.hiddenFocusButton, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    // Drops the boxes recorded so far, so the next texts() check sees only the second close.
    answers.clear();
    QVERIFY(form.close());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("バイバイ☆")});
    // The file shows an empty text1 line, then clear count 6.
    QCOMPARE(ReadFile(folder.save_file()).substr(0, 5), std::string("\r\n6\r\n"));
  }

  void theProgramEndsWithExitCodeZeroAfterTheFarewell() {
    GameFolder folder;
    ModalAnswerer answers;
    // The shot is queued before RunProgram and fires once that call's event loop runs; closing the
    // window ends the program.
    QTimer::singleShot(50, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<MainWindow*>(w)) f->close();
    });
    QCOMPARE(RunProgram(*qApp, folder.dir()), 0);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("バイバイ☆")});
    QCOMPARE(answers.boxes()[0].caption, QStringLiteral("もぐもぐ３"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("もぐもぐ３"));
    // The program carries its one 32 x 32 icon.
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  }

  void noSoundDeviceIsAFatalStartUpError() {
    GameFolder folder;
    // True as soon as any MainWindow exists; the form_visible check below relies on it.
    ModalAnswerer answers([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(w)) return true;
      return false;
    });
    const QByteArray old = qgetenv("SDL_AUDIODRIVER");
    // Naming a driver that does not exist keeps SDL from opening audio. The old value is put back
    // right after RunProgram, before any check can return.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    const int code = RunProgram(*qApp, folder.dir());
    qputenv("SDL_AUDIODRIVER", old);
    // The failure ends the program with code 1 after a single box, shown before the window is
    // visible.
    QCOMPARE(code, 1);
    QCOMPARE(answers.boxes().size(), size_t(1));
    QCOMPARE(answers.boxes()[0].caption, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ"));
    QVERIFY(answers.boxes()[0].text.contains(QStringLiteral("No wave output devices available")));
    QVERIFY(!answers.boxes()[0].form_visible);
  }
};

// QTEST_MAIN creates the QApplication and runs every private slot in turn; each slot with a _data
// function runs once per row.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
