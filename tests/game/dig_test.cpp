// One press of the dig button, call by call.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "dig.h"
#include "errors.h"
#include "mode_drawing.h"
#include "recording_form.h"
#include "state.h"
#include "status.h"

namespace {

using Log = std::vector<std::string>;

Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Log kStart = {"peek hidden", "focus b1", "play 1.wav"};

Log TwoFrames(const std::string& first, const std::string& second) {
  return {"load \\cg\\" + first + ".bmp", "draw", "repaint", "sleep 100", "load \\cg\\" + second + ".bmp", "draw"};
}
Log OneFrame(const std::string& picture) { return {"load \\cg\\" + picture + ".bmp", "draw"}; }

const Log kClear = {"timer2 off", "message オカエリナサイ", "close"};

class Dig : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }

  // The dig that brings the count to `count`.
  Log DigTo(int32_t count) {
    dig_count = count - 1;
    form.log.clear();
    mogu_bClick(form);
    EXPECT_EQ(dig_count, count);
    return form.log;
  }

  RecordingForm form;
};

struct DigCase {
  int32_t count;
  Log expected;
};

TEST_F(Dig, EachCountShowsItsStageThenItsMilestone) {
  const std::vector<DigCase> cases = {
      {1, kStart + TwoFrames("2", "1") + Log{"timer2 on"}},
      {2, kStart + TwoFrames("2", "1")},
      {14, kStart + TwoFrames("2", "1")},
      {15, kStart + TwoFrames("4", "3") + Log{"play at1.wav"}},
      {29, kStart + TwoFrames("4", "3")},
      {30, kStart + TwoFrames("6", "5") + Log{"play at1.wav"}},
      {31, kStart + TwoFrames("6", "5")},
      {44, kStart + TwoFrames("6", "5")},
      {45, kStart + TwoFrames("8", "7") + Log{"play at1.wav"}},
      {46, kStart + TwoFrames("8", "7")},
      {59, kStart + TwoFrames("8", "7")},
      {60, kStart + OneFrame("end") + Log{"play 2.wav"}},
      {75, kStart + OneFrame("end")},
      {76, kStart + OneFrame("end2") + Log{"play 2.wav"}},
      {99, kStart + OneFrame("end2")},
      {100, kStart + kClear},
      {101, kStart},
      {104, kStart},
      {INT32_MAX, kStart},
      {0, kStart + TwoFrames("2", "1")},  // the first band starts at 0
      {-5, kStart},  // a negative count matches no band
  };
  for (const DigCase& c : cases) {
    my.kidou = 0;
    EXPECT_EQ(DigTo(c.count), c.expected) << "dig to " << c.count;
  }
}

TEST_F(Dig, CountWrapsPastTheTopAndThenOnlyCountsAndSounds) {
  dig_count = INT32_MAX;
  mogu_bClick(form);
  EXPECT_EQ(dig_count, INT32_MIN);
  EXPECT_EQ(form.log, kStart);
}

TEST_F(Dig, FramesAreDrawnInTheModeAndTheFirstIsOnScreenBeforeTheWait) {
  mode = Mode::mirror;
  DigTo(1);
  ASSERT_EQ(form.repainted.size(), 1u);
  Bitmap first = PictureFile("\\cg\\2.bmp"), second = PictureFile("\\cg\\1.bmp");
  DrawModeFrame(first, Mode::mirror);
  DrawModeFrame(second, Mode::mirror);
  EXPECT_EQ(form.repainted[0], first);
  EXPECT_EQ(form.main, second);

  mode = Mode::little;
  DigTo(60);
  Bitmap end = PictureFile("\\cg\\end.bmp");
  DrawModeFrame(end, Mode::little);
  EXPECT_EQ(form.main, end);
}

TEST_F(Dig, ModeIsReadOnceSoBothFramesOfADigAgree) {
  // A mode chosen while this dig runs applies from the next dig on.
  mode = Mode::right;
  form.on_sleep = [] { mode = Mode::mirror; };
  DigTo(20);
  Bitmap second = PictureFile("\\cg\\3.bmp");
  DrawModeFrame(second, Mode::right);
  EXPECT_EQ(form.main, second);

  form.on_sleep = nullptr;
  DigTo(21);
  second = PictureFile("\\cg\\3.bmp");
  DrawModeFrame(second, Mode::mirror);
  EXPECT_EQ(form.main, second);
}

TEST_F(Dig, HiddenModeLoadsNothingAndBlacksOutWhatIsThere) {
  mode = Mode::hidden;
  const std::vector<DigCase> cases = {
      {1, kStart + Log{"draw", "timer2 on"}},
      {14, kStart + Log{"draw"}},
      {15, kStart + Log{"draw", "play at1.wav"}},
      {45, kStart + Log{"draw", "play at1.wav"}},
      {60, kStart + Log{"draw", "play 2.wav"}},
      {76, kStart + Log{"draw", "play 2.wav"}},
      {99, kStart + Log{"draw"}},
      {100, kStart + kClear},
      {101, kStart},
      {0, kStart + Log{"draw"}},  // below 100 as an unsigned difference
  };
  for (const DigCase& c : cases) {
    my.kidou = 0;
    form.main = TestPicture(7);
    EXPECT_EQ(DigTo(c.count), c.expected) << "dig to " << c.count;
    const bool drawn = c.count < 100;
    EXPECT_EQ(form.main, drawn ? Bitmap(32, 32, 0) : TestPicture(7)) << "dig to " << c.count;
  }
}

TEST_F(Dig, ModeAboveSevenSkipsThePicturesAndTheClearButNotTheMilestones) {
  for (int m : {8, 255}) {
    mode = uint8_t(m);
    EXPECT_EQ(DigTo(1), kStart + Log{"timer2 on"}) << m;
    EXPECT_EQ(DigTo(15), kStart + Log{"play at1.wav"}) << m;
    EXPECT_EQ(DigTo(20), kStart) << m;
    EXPECT_EQ(DigTo(100), kStart) << m;
    EXPECT_EQ(my.kidou, 0);
  }
}

TEST_F(Dig, MissingFirstFrameEndsTheDigAfterCountAndSound) {
  form.failing = {"\\cg\\2.bmp"};
  const Bitmap before = form.main;
  for (int32_t expected_count : {1, 2}) {  // the next dig fails the same way
    form.log.clear();
    EXPECT_THROW(mogu_bClick(form), EPictureError);
    EXPECT_EQ(dig_count, expected_count);
    EXPECT_EQ(form.log, kStart + Log{"load \\cg\\2.bmp"});  // no frame, no timer
    EXPECT_EQ(form.main, before);
  }
}

TEST_F(Dig, MissingSecondFrameKeepsTheDrawnFirstAndSkipsTheMilestone) {
  mode = Mode::mirror;
  form.failing = {"\\cg\\3.bmp"};
  dig_count = 14;
  EXPECT_THROW(mogu_bClick(form), EPictureError);
  EXPECT_EQ(dig_count, 15);
  EXPECT_EQ(form.log, (kStart + Log{"load \\cg\\4.bmp", "draw", "repaint", "sleep 100", "load \\cg\\3.bmp"}));
  Bitmap first = PictureFile("\\cg\\4.bmp");
  DrawModeFrame(first, Mode::mirror);
  EXPECT_EQ(form.main, first);
}

TEST_F(Dig, MissingOneFramePictureSkipsItsMilestoneSound) {
  form.failing = {"\\cg\\end2.bmp"};
  EXPECT_THROW(DigTo(76), EPictureError);
  EXPECT_EQ(form.log, kStart + Log{"load \\cg\\end2.bmp"});
}

TEST_F(Dig, ShortCutPastTheClearLeavesDigsThatOnlyCountAndSound) {
  dig_count = 5;
  Button1Click();
  EXPECT_EQ(dig_count, 103);
  mogu_bClick(form);
  EXPECT_EQ(dig_count, 104);
  EXPECT_EQ(form.log, kStart);
}

TEST_F(Dig, ShortCutBeforeTheFirstDigNeverStartsTheClockYetClears) {
  Button1Click();
  EXPECT_EQ(dig_count, 98);
  mogu_bClick(form);
  mogu_bClick(form);
  EXPECT_EQ(form.log, kStart + OneFrame("end2") + kStart + kClear);
  EXPECT_EQ(my.kidou, 1);
}

TEST_F(Dig, ShortCutAfterOneDigClearsOnTheNextDigWithTheClockRunning) {
  mogu_bClick(form);
  Button1Click();
  EXPECT_EQ(dig_count, 99);
  form.log.clear();
  mogu_bClick(form);
  EXPECT_EQ(form.log, kStart + kClear);
}

}  // namespace
