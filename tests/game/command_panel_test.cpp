// The command panel: entering arrows, confirming them, and what a recognised
// command does to the mode and the two pictures.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors.h"
#include "game.h"
#include "play_modes.h"
#include "recording_window.h"

namespace {

using Log = std::vector<std::string>;

// The pictures the window is expected to hold after loading these two paths; later checks compare
// the peek and main pictures against them.
const Bitmap kPeekFile = PictureFile("\\cg\\p.bmp");
const Bitmap kChangeFile = PictureFile("\\cg\\change.bmp");

// Arrow texts are three bytes each in UTF-8.
std::vector<std::string> Arrows(const std::string& text) {
  // Splits by byte count: "↓↓" (6 bytes) gives two arrows, and an empty text gives none, so
  // Enter("") only opens the panel.
  std::vector<std::string> arrows;
  for (size_t i = 0; i < text.size(); i += 3) arrows.push_back(text.substr(i, 3));
  return arrows;
}

// Each test gets a fresh Game and RecordingWindow, so no entry, mode or log carries over between
// tests.
class CommandPanel : public ::testing::Test {
 protected:

  // Opens the panel, presses the arrows of `text` and clears the log, ready
  // for OK.
  void Enter(const std::string& text) {
    // The assertion holds only if PressArrow appends each arrow unchanged; clearing the log
    // afterwards leaves just what ConfirmCommand records.
    game.OpenCommandPanel(window);
    for (const std::string& a : Arrows(text)) game.PressArrow(window, a);
    ASSERT_EQ(game.command_entry, text);
    window.log.clear();
  }

  Game game;
  RecordingWindow window;
};

// The source columns (or rows) shown along row (or column) 0, in order.
std::vector<int> ShownAlongTop(const Bitmap& b) {
  std::vector<int> xs;
  // Row 0 holds 32 pixels, the peek's width as these checks assume; each is mapped back to the
  // source column it was taken from.
  for (int x = 0; x < 32; ++x) xs.push_back(SourceOf(b.at(x, 0)).x);
  return xs;
}
std::vector<int> ShownDownLeft(const Bitmap& b) {
  std::vector<int> ys;
  for (int y = 0; y < 32; ++y) ys.push_back(SourceOf(b.at(0, y)).y);
  return ys;
}
// How often each source index shows in a row of indices.
std::map<int, int> Counted(const std::vector<int>& v) {
  std::map<int, int> n;
  for (int i : v) ++n[i];
  return n;
}

// Checks both axes: the indices seen form the unbroken run first..last, and each repeats
// min_repeat to max_repeat times. For 8/3, 32 pixels cover 12 indices as 8 threes and 4 twos (8·3
// + 4·2 = 32).
void ExpectCentredEnlargement(const Bitmap& peek, int first, int last, int min_repeat, int max_repeat) {
  for (const std::vector<int>& axis : {ShownAlongTop(peek), ShownDownLeft(peek)}) {
    const std::map<int, int> n = Counted(axis);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.begin()->first, first);
    EXPECT_EQ(n.rbegin()->first, last);
    EXPECT_EQ(int(n.size()), last - first + 1);
    for (const auto& [index, repeat] : n) {
      EXPECT_GE(repeat, min_repeat) << index;
      EXPECT_LE(repeat, max_repeat) << index;
    }
  }
}

// The file's peek picture as DrawModeFrame leaves it for mode m, so the panel's copy can be
// compared with the one a dig frame draws.
Bitmap DigFrameOfPeek(PlayMode m) {
  Bitmap b = kPeekFile;
  DrawModeFrame(b, m);
  return b;
}

// copies says whether a "draw peek" step must appear in the log between loading the peek and
// loading the change picture.
struct CommandCase {
  std::string arrows;
  PlayMode mode;
  std::string announcement;
  bool copies;
  std::function<void(const Bitmap&)> check_peek;
};

TEST_F(CommandPanel, EachCommandSelectsItsModePreparesThePeekAndAnnouncesIt) {
  const auto plain = [](const Bitmap& peek) { EXPECT_EQ(peek, kPeekFile); };
  const std::vector<CommandCase> cases = {
      {"↓↓↓↓", PlayMode::normal, "ノーマルベーシックモード", false, plain},
      {"↓↓↓→↑↑←", PlayMode::maniac, "マニアックモード", true,
       // 8/3 about the centre: the source's central 12 pixels, 10 to 21.
       [](const Bitmap& peek) { ExpectCentredEnlargement(peek, 10, 21, 2, 3); }},
      {"↓↓↓←←→→", PlayMode::another, "アナザーモード", true,
       // 2x about the centre: the source's central 16 pixels, each twice.
       [](const Bitmap& peek) { ExpectCentredEnlargement(peek, 8, 23, 2, 2); }},
      {"←→←→←→←→", PlayMode::mirror, "ミラーモード", true,
       [](const Bitmap& peek) {
         // Both axes reversed: the pixel at (x, y) comes from (31 - x, 31 - y).
         for (int y = 0; y < 32; ++y)
           for (int x = 0; x < 32; ++x) EXPECT_EQ(peek.at(x, y), kPeekFile.at(31 - x, 31 - y));
         EXPECT_EQ(peek, DigFrameOfPeek(PlayMode::mirror));
       }},
      {"↑↓↑↓↑↓↑↓", PlayMode::hidden, "ヒドゥンモード", false, plain},
      {"→→→→→→→→", PlayMode::right, "ライトモード", false, plain},
      {"←←←←←←←←", PlayMode::left, "レフトモード", false, plain},
      {"←↓→↓←↓→↓↑", PlayMode::little, "リトルモード", true,
       // The very copy a dig frame gets in this mode.
       [](const Bitmap& peek) { EXPECT_EQ(peek, DigFrameOfPeek(PlayMode::little)); }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.announcement);
    // Starting from the next of the 8 modes means the mode check afterwards fails unless the
    // command itself set the mode.
    game.mode = PlayMode((int(c.mode) + 1) % 8);
    // A different picture here means the plain check passes only if confirming reloaded the peek
    // from its file.
    window.peek = TestPicture(50);  // an earlier command's peek picture
    Enter(c.arrows);
    game.ConfirmCommand(window);

    // Order matters: the peek is loaded (and, for copying modes, drawn) before the change picture,
    // and the repaint comes before the message.
    Log expected = {"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp"};
    if (c.copies) expected.push_back("draw peek");
    for (const char* step : {"load \\cg\\change.bmp", "repaint"}) expected.push_back(step);
    expected.push_back("message " + c.announcement);
    EXPECT_EQ(window.log, expected);

    EXPECT_EQ(game.mode, c.mode);
    EXPECT_EQ(game.command_entry, "");
    c.check_peek(window.peek);
    EXPECT_EQ(window.main, kChangeFile);
    ASSERT_FALSE(window.repainted.empty());
    // The last repaint already showed the change picture, so it is on screen when the announcement
    // appears.
    EXPECT_EQ(window.repainted.back(), kChangeFile);  // on screen before the message
  }
}

TEST_F(CommandPanel, NearMissesSelectNothingButSoundAndClose) {
  // Each entry is a prefix, an extension or a one-arrow-off variant of a command; none may change
  // the mode or either picture, and only the sound and the closing are logged.
  for (const char* entry : {"", "↓", "↓↓↓", "↓↓↓↓↓", "↓↓↓→↑↑", "↓↓↓→↑↑←←", "←→←→←→←→←",
                                   "→→→→→→→", "←↓→↓←↓→↓", "↑↓↑↓↑↓↑↓↑↓", "↓↓↓↓↓↓↓↓"}) {
    game.mode = PlayMode::right;
    window.main = TestPicture(60);
    window.peek = TestPicture(61);
    Enter(entry);
    game.ConfirmCommand(window);
    EXPECT_EQ(window.log, (Log{"play 3.wav", "panel hidden"})) << entry;
    EXPECT_EQ(game.mode, PlayMode::right) << entry;
    EXPECT_EQ(game.command_entry, "") << entry;
    EXPECT_EQ(window.main, TestPicture(60)) << entry;
    EXPECT_EQ(window.peek, TestPicture(61)) << entry;
  }
}

// The second mirror turns a freshly loaded peek, not the already turned one, so the result is
// still the mirrored picture.
TEST_F(CommandPanel, MirrorTwiceStaysTurnedBecauseThePeekIsReloadedFirst) {
  for (int i = 0; i < 2; ++i) {
    Enter("←→←→←→←→");
    game.ConfirmCommand(window);
  }
  EXPECT_EQ(window.peek, DigFrameOfPeek(PlayMode::mirror));
  EXPECT_NE(window.peek, kPeekFile);
}

// The mode and the drawn peek are set before the change picture fails, while the entry is cleared
// only after it succeeds.
TEST_F(CommandPanel, FailingChangePictureLeavesTheModeSetAndTheEntryKept) {
  window.failing = {"\\cg\\change.bmp"};
  const Bitmap main_before = window.main;
  Enter("←→←→←→←→");
  EXPECT_THROW(game.ConfirmCommand(window), EPictureError);
  EXPECT_EQ(window.log, (Log{"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp", "draw peek",
                           "load \\cg\\change.bmp"}));
  EXPECT_EQ(game.mode, PlayMode::mirror);
  EXPECT_EQ(game.command_entry, "←→←→←→←→");
  EXPECT_EQ(window.peek, DigFrameOfPeek(PlayMode::mirror));
  EXPECT_EQ(window.main, main_before);
}

// A failed peek load leaves no "draw peek" step and the old peek in place, yet the mode is already
// changed.
TEST_F(CommandPanel, FailingPeekPictureStopsBeforeItsCopy) {
  window.failing = {"\\cg\\p.bmp"};
  const Bitmap peek_before = window.peek;
  Enter("←↓→↓←↓→↓↑");
  EXPECT_THROW(game.ConfirmCommand(window), EPictureError);
  EXPECT_EQ(window.log, (Log{"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp"}));
  EXPECT_EQ(game.mode, PlayMode::little);
  EXPECT_EQ(game.command_entry, "←↓→↓←↓→↓↑");
  EXPECT_EQ(window.peek, peek_before);
}

// A repeated arrow is appended again, and every press logs its own sound.
TEST_F(CommandPanel, EachArrowLabelSoundsAndAddsItsOwnArrow) {
  for (const char* a : {"←", "↑", "↓", "→", "→"}) game.PressArrow(window, a);
  EXPECT_EQ(game.command_entry, "←↑↓→→");
  EXPECT_EQ(window.log, Log(5, "play 3.wav"));
}

TEST_F(CommandPanel, AnythingButOneArrowIsRefusedWithoutASound) {
  game.command_entry = "↓";
  // The last text is two bytes, shorter than one three-byte arrow; none of these may change the
  // entry or make a sound.
  for (const char* text : {"", "x", "↓↓", "<OK>", "\xE2\x86"}) {
    EXPECT_THROW(game.PressArrow(window, text), std::invalid_argument) << text;
  }
  EXPECT_EQ(game.command_entry, "↓");
  EXPECT_TRUE(window.log.empty());
}

// Reopening logs an empty echo and clears the three arrows already entered.
TEST_F(CommandPanel, OpeningAgainEmptiesTheEntryAndItsEcho) {
  Enter("↓↓↓");
  game.OpenCommandPanel(window);
  EXPECT_EQ(window.log, (Log{"panel shown", "echo "}));
  EXPECT_EQ(game.command_entry, "");
}

// A dig logs nothing starting with "panel" and keeps the entry, so two more arrows complete ↓↓↓↓
// and select normal mode.
TEST_F(CommandPanel, AnEntryGoesOnAcrossADig) {
  Enter("↓↓");
  game.Dig(window);
  for (const std::string& line : window.log) EXPECT_EQ(line.rfind("panel", 0), std::string::npos) << line;
  EXPECT_EQ(game.command_entry, "↓↓");
  game.PressArrow(window, "↓");
  game.PressArrow(window, "↓");
  game.mode = PlayMode::left;
  game.ConfirmCommand(window);
  EXPECT_EQ(game.mode, PlayMode::normal);
}

// Pressing and releasing the main picture only shows and then hides the peek.
TEST_F(CommandPanel, PressingTheMainPictureShowsThePeekUntilRelease) {
  game.PressPicture(window);
  game.ReleasePicture(window);
  EXPECT_EQ(window.log, (Log{"peek shown", "peek hidden"}));
}

}  // namespace
