// A program folder in a bad state at start: each case starts the real window,
// digs once, listens, and closes, checking what the player is told at each
// step and that the game neither crashes nor loses the save.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "game_folder.h"
#include "main_window.h"
#include "modal_answerer.h"
#include "picture_box.h"
#include "press_label.h"
#include "sound_effects.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::remove(p);
  std::ofstream(p, std::ios::binary) << text;
}

enum class Break {
  nothing,
  cg_missing,
  dat_missing,
  save_read_only,
  save_is_folder,
  save_too_big,
  save_is_pipe,
  start_picture_not_bmp,
  stage_picture_not_bmp,
  dig_sound_not_wav,
  milestone_sound_not_wav,
};

void Apply(Break b, const GameFolder& folder) {
  const fs::path cg = folder.dir() / "cg", dat = folder.dir() / "dat";
  switch (b) {
    case Break::nothing: break;
    case Break::cg_missing: fs::remove_all(cg); break;
    case Break::dat_missing: fs::remove_all(dat); break;
    case Break::save_read_only: fs::permissions(folder.save_file(), fs::perms(0444)); break;
    case Break::save_is_folder:
      fs::remove(folder.save_file());
      fs::create_directory(folder.save_file());
      break;
    case Break::save_too_big: fs::resize_file(folder.save_file(), 300'000'000); break;  // sparse
    case Break::save_is_pipe:
      fs::remove(folder.save_file());
      QVERIFY(::mkfifo(folder.save_file().c_str(), 0644) == 0);
      break;
    // A text file, and a bitmap whose header is cut short
    case Break::start_picture_not_bmp: WriteText(cg / "1.bmp", "not a picture\r\n"); break;
    case Break::stage_picture_not_bmp: WriteText(cg / "2.bmp", std::string("BM\x10\x00", 4) + "cut short"); break;
    case Break::dig_sound_not_wav: WriteText(dat / "1.wav", "RIFF....WAVEnot a wave at all"); break;
    case Break::milestone_sound_not_wav: WriteText(dat / "at1.wav", "plain text, no sound"); break;
  }
}

// Plays counted by the mixer once they have really started on the device.
uint64_t Plays(const MainWindow& form) { return form.sound().mixer().Stats().plays_started; }

}  // namespace

class StartupConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void badFolderStartsDigsAndCloses_data() {
    QTest::addColumn<int>("broken");
    QTest::addColumn<QString>("startReport");  // empty: none
    QTest::addColumn<bool>("picturesAtStart");
    QTest::addColumn<int>("digFrom");          // digs before the dig
    QTest::addColumn<QString>("digReport");    // %1 is the program folder
    QTest::addColumn<QString>("shownAfterDig");  // picture on cg, empty: blank
    QTest::addColumn<int>("digPlays");         // sounds the dig is heard to play
    QTest::addColumn<bool>("markerPlays");     // 3.wav of an arrow press
    QTest::addColumn<QString>("closeReport");  // empty: the save works

    const QString no_access = QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました.");
    auto row = [](const char* name, Break b, QString start, bool pictures, int from, QString dig, QString shown,
                  int plays, bool marker, QString close) {
      QTest::newRow(name) << int(b) << start << pictures << from << dig << shown << plays << marker << close;
    };
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");
    row("all there", Break::nothing, {}, true, 0, {}, one, 1, true, {});
    row("cg missing", Break::cg_missing, {}, false, 0, QStringLiteral("ファイル %1/cg/2.bmp を開けません."), {},
        1, true, {});
    row("dat missing", Break::dat_missing, QStringLiteral("不正なﾌｧｲﾙ名です."), false, 0, {}, one, 0, false,
        QStringLiteral("不正なﾌｧｲﾙ名です."));
    row("my.dat read-only", Break::save_read_only, {}, true, 0, {}, one, 1, true, no_access);
    row("my.dat a folder", Break::save_is_folder, no_access, true, 0, {}, one, 1, true, no_access);
    // Moved aside as my.dat.bak: the close writes a normal save.
    row("my.dat of 300 MB", Break::save_too_big,
        QStringLiteral("ﾌｧｲﾙが大きすぎます (300000000 ﾊﾞｲﾄ、上限 1048576 ﾊﾞｲﾄ)"), true, 0, {}, one, 1, true, {});
    row("my.dat a pipe", Break::save_is_pipe, QStringLiteral("通常のﾌｧｲﾙではありません (ﾊﾟｲﾌﾟ)"), true, 0, {}, one, 1,
        true, {});
    // The dig's first frame loads; its second is the broken start picture.
    row("start picture not a BMP", Break::start_picture_not_bmp, {}, false, 0,
        QStringLiteral("ビットマップ イメージが不正です: %1/cg/1.bmp."), two, 1, true, {});
    row("stage picture not a BMP", Break::stage_picture_not_bmp, {}, true, 0,
        QStringLiteral("ビットマップ イメージが不正です: %1/cg/2.bmp."), one, 1, true, {});
    row("dig sound not a WAV", Break::dig_sound_not_wav, {}, false, 0, {}, one, 0, true, {});
    row("milestone sound not a WAV", Break::milestone_sound_not_wav, {}, true, 14, {}, three, 1, true, {});
    row("milestone sound there", Break::nothing, {}, true, 14, {}, three, 2, true, {});
  }

  void badFolderStartsDigsAndCloses() {
    QFETCH(int, broken);
    QFETCH(QString, startReport);
    QFETCH(bool, picturesAtStart);
    QFETCH(int, digFrom);
    QFETCH(QString, digReport);
    QFETCH(QString, shownAfterDig);
    QFETCH(int, digPlays);
    QFETCH(bool, markerPlays);
    QFETCH(QString, closeReport);

    GameFolder folder;
    const QString dir = QString::fromStdString(folder.dir().string());
    Apply(Break(broken), folder);
    const bool save_was_file = fs::is_regular_file(folder.save_file());
    const std::string save_before = save_was_file ? ReadFile(folder.save_file()) : "";

    // Start: at most the save file's report, before the window shows.
    ModalAnswerer answers;
    MainWindow form(folder.dir());
    QCOMPARE(answers.texts(), startReport.isEmpty() ? QStringList() : QStringList{startReport});
    for (const SeenBox& b : answers.boxes()) QCOMPARE(b.icon, QMessageBox::Critical);
    // A save that was not read leaves the values the game starts with, not
    // the file's best time of 9999.
    if (!startReport.isEmpty()) QCOMPARE(form.game().record.best_time, 0);
    QCOMPARE(!form.picture->bitmap().empty(), picturesAtStart);
    QCOMPARE(!form.peekPicture->bitmap().empty(), picturesAtStart);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    answers.clear();

    // One dig: counted, heard or silent, a picture that cannot be read reported.
    form.game().digs = digFrom;
    QTest::mouseClick(form.digButton, Qt::LeftButton);
    QCOMPARE(form.game().digs, digFrom + 1);
    QCOMPARE(answers.texts(), digReport.isEmpty() ? QStringList() : QStringList{digReport.arg(dir)});
    if (!digReport.isEmpty()) QCOMPARE(answers.boxes()[0].icon, QMessageBox::Critical);
    // A failed load leaves what the picture held before it.
    if (shownAfterDig.isEmpty()) {
      QVERIFY(form.picture->bitmap().empty());
    } else {
      QCOMPARE(QRgb(form.picture->bitmap().at(5, 5)) & 0xFFFFFF,
               GameFolder::PictureColor(shownAfterDig.toStdString()) & 0xFFFFFF);
    }
    // An arrow press afterwards plays 3.wav, queued behind the dig's sounds:
    // once it has started, every sound of the dig has had its turn.
    QTest::keyClick(form.hiddenFocusButton, Qt::Key_Return);
    QTest::mousePress(form.leftArrowKey, Qt::LeftButton);
    const uint64_t heard = uint64_t(digPlays) + (markerPlays ? 1 : 0);
    if (heard > 0) QTRY_COMPARE(Plays(form), heard);
    QTest::qWait(100);  // nothing more comes
    QCOMPARE(Plays(form), heard);
    QTest::mousePress(form.okKey, Qt::LeftButton);
    QVERIFY(form.isVisible());
    answers.clear();

    // Close: the save, or its report with the window kept open.
    form.game().record.clear_count = 31;
    const bool closed = form.close();
    if (closeReport.isEmpty()) {
      QVERIFY(closed);
      QCOMPARE(answers.texts(), QStringList{QStringLiteral("バイバイ☆")});
      SavedRecord saved;
      ReadSaveFile(folder.save_file(), saved);
      QCOMPARE(saved.clear_count, 31);
      return;
    }
    QVERIFY(!closed);
    QVERIFY(form.isVisible());
    QCOMPARE(answers.texts(), QStringList{closeReport});
    QCOMPARE(answers.boxes()[0].icon, QMessageBox::Critical);
    // Nothing was written in place of the save.
    QCOMPARE(fs::is_regular_file(folder.save_file()), save_was_file);
    if (save_was_file) QCOMPARE(ReadFile(folder.save_file()), save_before);
    QCOMPARE(fs::is_directory(folder.save_file()), Break(broken) == Break::save_is_folder);
    QCOMPARE(fs::exists(folder.dir() / "dat"), Break(broken) != Break::dat_missing);
  }
};

QTEST_MAIN(StartupConditionsTest)
#include "startup_conditions_test.moc"
