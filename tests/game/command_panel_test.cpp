// The command panel: entering arrows, confirming them, and what a recognised
// command does to the mode and the two pictures.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_panel.h"
#include "dig.h"
#include "errors.h"
#include "mode_drawing.h"
#include "recording_form.h"
#include "state.h"

namespace {

using Log = std::vector<std::string>;

const Bitmap kPeekFile = PictureFile("\\cg\\p.bmp");
const Bitmap kChangeFile = PictureFile("\\cg\\change.bmp");

// Arrow texts are three bytes each in UTF-8.
std::vector<std::string> Arrows(const std::string& text) {
  std::vector<std::string> arrows;
  for (size_t i = 0; i < text.size(); i += 3) arrows.push_back(text.substr(i, 3));
  return arrows;
}

class CommandPanel : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }

  // Opens the panel, presses the arrows of `text` and clears the log, ready
  // for OK.
  void Enter(const std::string& text) {
    b1Click(form);
    for (const std::string& a : Arrows(text)) ArrowMouseDown(form, a);
    ASSERT_EQ(command, text);
    form.log.clear();
  }

  RecordingForm form;
};

// The source columns (or rows) shown along row (or column) 0, in order.
std::vector<int> ShownAlongTop(const Bitmap& b) {
  std::vector<int> xs;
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

Bitmap DigFrameOfPeek(uint8_t m) {
  Bitmap b = kPeekFile;
  DrawModeFrame(b, m);
  return b;
}

struct CommandCase {
  std::string arrows;
  uint8_t mode;
  std::string announcement;
  bool copies;
  std::function<void(const Bitmap&)> check_peek;
};

TEST_F(CommandPanel, EachCommandSelectsItsModePreparesThePeekAndAnnouncesIt) {
  const auto plain = [](const Bitmap& peek) { EXPECT_EQ(peek, kPeekFile); };
  const std::vector<CommandCase> cases = {
      {"↓↓↓↓", Mode::normal, "ノーマルベーシックモード", false, plain},
      {"↓↓↓→↑↑←", Mode::maniac, "マニアックモード", true,
       // 8/3 about the centre: the source's central 12 pixels, 10 to 21.
       [](const Bitmap& peek) { ExpectCentredEnlargement(peek, 10, 21, 2, 3); }},
      {"↓↓↓←←→→", Mode::another, "アナザーモード", true,
       // 2x about the centre: the source's central 16 pixels, each twice.
       [](const Bitmap& peek) { ExpectCentredEnlargement(peek, 8, 23, 2, 2); }},
      {"←→←→←→←→", Mode::mirror, "ミラーモード", true,
       [](const Bitmap& peek) {
         for (int y = 0; y < 32; ++y)
           for (int x = 0; x < 32; ++x) EXPECT_EQ(peek.at(x, y), kPeekFile.at(31 - x, 31 - y));
         EXPECT_EQ(peek, DigFrameOfPeek(Mode::mirror));
       }},
      {"↑↓↑↓↑↓↑↓", Mode::hidden, "ヒドゥンモード", false, plain},
      {"→→→→→→→→", Mode::right, "ライトモード", false, plain},
      {"←←←←←←←←", Mode::left, "レフトモード", false, plain},
      {"←↓→↓←↓→↓↑", Mode::little, "リトルモード", true,
       // The very copy a dig frame gets in this mode.
       [](const Bitmap& peek) { EXPECT_EQ(peek, DigFrameOfPeek(Mode::little)); }},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.announcement);
    mode = uint8_t((c.mode + 1) % 8);
    form.peek = TestPicture(50);  // an earlier command's peek picture
    Enter(c.arrows);
    Label11MouseDown(form);

    Log expected = {"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp"};
    if (c.copies) expected.push_back("draw peek");
    for (const char* step : {"load \\cg\\change.bmp", "repaint"}) expected.push_back(step);
    expected.push_back("message " + c.announcement);
    EXPECT_EQ(form.log, expected);

    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(command, "");
    c.check_peek(form.peek);
    EXPECT_EQ(form.main, kChangeFile);
    ASSERT_FALSE(form.repainted.empty());
    EXPECT_EQ(form.repainted.back(), kChangeFile);  // on screen before the message
  }
}

TEST_F(CommandPanel, NearMissesSelectNothingButSoundAndClose) {
  for (const char* entry : {"", "↓", "↓↓↓", "↓↓↓↓↓", "↓↓↓→↑↑", "↓↓↓→↑↑←←", "←→←→←→←→←",
                                   "→→→→→→→", "←↓→↓←↓→↓", "↑↓↑↓↑↓↑↓↑↓", "↓↓↓↓↓↓↓↓"}) {
    mode = Mode::right;
    form.main = TestPicture(60);
    form.peek = TestPicture(61);
    Enter(entry);
    Label11MouseDown(form);
    EXPECT_EQ(form.log, (Log{"play 3.wav", "panel hidden"})) << entry;
    EXPECT_EQ(mode, Mode::right) << entry;
    EXPECT_EQ(command, "") << entry;
    EXPECT_EQ(form.main, TestPicture(60)) << entry;
    EXPECT_EQ(form.peek, TestPicture(61)) << entry;
  }
}

TEST_F(CommandPanel, MirrorTwiceStaysTurnedBecauseThePeekIsReloadedFirst) {
  for (int i = 0; i < 2; ++i) {
    Enter("←→←→←→←→");
    Label11MouseDown(form);
  }
  EXPECT_EQ(form.peek, DigFrameOfPeek(Mode::mirror));
  EXPECT_NE(form.peek, kPeekFile);
}

TEST_F(CommandPanel, FailingChangePictureLeavesTheModeSetAndTheEntryKept) {
  form.failing = {"\\cg\\change.bmp"};
  const Bitmap main_before = form.main;
  Enter("←→←→←→←→");
  EXPECT_THROW(Label11MouseDown(form), EPictureError);
  EXPECT_EQ(form.log, (Log{"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp", "draw peek",
                           "load \\cg\\change.bmp"}));
  EXPECT_EQ(mode, Mode::mirror);
  EXPECT_EQ(command, "←→←→←→←→");
  EXPECT_EQ(form.peek, DigFrameOfPeek(Mode::mirror));
  EXPECT_EQ(form.main, main_before);
}

TEST_F(CommandPanel, FailingPeekPictureStopsBeforeItsCopy) {
  form.failing = {"\\cg\\p.bmp"};
  const Bitmap peek_before = form.peek;
  Enter("←↓→↓←↓→↓↑");
  EXPECT_THROW(Label11MouseDown(form), EPictureError);
  EXPECT_EQ(form.log, (Log{"play 3.wav", "panel hidden", "play 4.wav", "load peek \\cg\\p.bmp"}));
  EXPECT_EQ(mode, Mode::little);
  EXPECT_EQ(command, "←↓→↓←↓→↓↑");
  EXPECT_EQ(form.peek, peek_before);
}

TEST_F(CommandPanel, EachArrowLabelSoundsAndAddsItsOwnArrow) {
  for (const char* a : {"←", "↑", "↓", "→", "→"}) ArrowMouseDown(form, a);
  EXPECT_EQ(command, "←↑↓→→");
  EXPECT_EQ(form.log, Log(5, "play 3.wav"));
}

TEST_F(CommandPanel, AnythingButOneArrowIsRefusedWithoutASound) {
  command = "↓";
  for (const char* text : {"", "x", "↓↓", "<OK>", "\xE2\x86"}) {
    EXPECT_THROW(ArrowMouseDown(form, text), std::invalid_argument) << text;
  }
  EXPECT_EQ(command, "↓");
  EXPECT_TRUE(form.log.empty());
}

TEST_F(CommandPanel, OpeningAgainEmptiesTheEntryAndItsEcho) {
  Enter("↓↓↓");
  b1Click(form);
  EXPECT_EQ(form.log, (Log{"panel shown", "echo "}));
  EXPECT_EQ(command, "");
}

TEST_F(CommandPanel, AnEntryGoesOnAcrossADig) {
  Enter("↓↓");
  mogu_bClick(form);
  for (const std::string& line : form.log) EXPECT_EQ(line.rfind("panel", 0), std::string::npos) << line;
  EXPECT_EQ(command, "↓↓");
  ArrowMouseDown(form, "↓");
  ArrowMouseDown(form, "↓");
  mode = Mode::left;
  Label11MouseDown(form);
  EXPECT_EQ(mode, Mode::normal);
}

TEST_F(CommandPanel, PressingTheMainPictureShowsThePeekUntilRelease) {
  cgMouseDown(form);
  cgMouseUp(form);
  EXPECT_EQ(form.log, (Log{"peek shown", "peek hidden"}));
}

}  // namespace
