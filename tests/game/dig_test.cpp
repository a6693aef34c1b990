// One press of the dig button, call by call.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "errors.h"
#include "game.h"
#include "play_modes.h"
#include "recording_window.h"

namespace {

using Log = std::vector<std::string>;

// Takes the left log by value and appends the right one, so expected logs can be built from the
// pieces below; for example kStart + OneFrame("end") holds five entries.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every dig logs these three calls first, whatever its count, mode or later failure; the cases
// show it even for counts past 100, for negative counts and before a failing load.
const Log kStart = {"peek hidden", "focus hidden button", "play 1.wav"};

// A two-picture stage: the first frame is loaded and drawn, the main bitmap is repainted at once
// and the game waits 100 ms, then the second frame is drawn with no repaint. Each "draw" is the
// recorder's entry for a MainBitmap() call.
Log TwoFrames(const std::string& first, const std::string& second) {
  return {"load \\cg\\" + first + ".bmp", "draw", "repaint", "sleep 100", "load \\cg\\" + second + ".bmp", "draw"};
}
// The end pictures take one frame, with no repaint and no wait.
Log OneFrame(const std::string& picture) { return {"load \\cg\\" + picture + ".bmp", "draw"}; }

// The dig that reaches 100 adds this after kStart: it stops the clock, shows the single message a
// first clear shows, then closes the window.
const Log kClear = {"clock off", "message オカエリナサイ", "close"};

class Dig : public ::testing::Test {
 protected:

  // The dig that brings the count to `count`.
  Log DigTo(int32_t count) {
    // Setting the count one below the target lets a single Dig call land on it; for example,
    // DigTo(15) starts from 14.
    game.digs = count - 1;
    window.log.clear();
    game.Dig(window);
    // Checked on every call, so each case also proves that Dig raised the count by exactly one.
    EXPECT_EQ(game.digs, count);
    return window.log;
  }

  Game game;
  RecordingWindow window;
};

struct DigCase {
  int32_t count;
  Log expected;
};

// Bands as the cases trace them: 0 to 14 show frames 2 then 1, 15 to 29 show 4 then 3, 30 to 44
// show 6 then 5, 45 to 59 show 8 then 7, 60 to 75 show end, 76 to 99 show end2, 100 clears, and
// anything above shows nothing. Each band plays its sound only on its first count: at1.wav at 15,
// 30 and 45, 2.wav at 60 and 76, and the clock starts at 1 only.
TEST_F(Dig, EachCountShowsItsStageThenItsMilestone) {
  const std::vector<DigCase> cases = {
      {1, kStart + TwoFrames("2", "1") + Log{"clock on"}},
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
    // Resetting the clear count keeps the clear at 100 on its first-clear path, so it logs exactly
    // kClear's one message and no hint or times.
    game.record.clear_count = 0;
    EXPECT_EQ(DigTo(c.count), c.expected) << "dig to " << c.count;
  }
}

TEST_F(Dig, CountWrapsPastTheTopAndThenOnlyCountsAndSounds) {
  // INT32_MAX + 1 wraps to INT32_MIN, which like -5 falls in no band, so only kStart follows.
  game.digs = INT32_MAX;
  game.Dig(window);
  EXPECT_EQ(game.digs, INT32_MIN);
  EXPECT_EQ(window.log, kStart);
}

TEST_F(Dig, FramesAreDrawnInTheModeAndTheFirstIsOnScreenBeforeTheWait) {
  // The expected bitmaps are made by loading the same test pictures through PictureFile and
  // drawing them in the mode. repainted[0] is a copy of main taken at the repaint, so it holds the
  // first frame even after the second frame replaces it.
  game.mode = PlayMode::mirror;
  DigTo(1);
  ASSERT_EQ(window.repainted.size(), 1u);
  Bitmap first = PictureFile("\\cg\\2.bmp"), second = PictureFile("\\cg\\1.bmp");
  DrawModeFrame(first, PlayMode::mirror);
  DrawModeFrame(second, PlayMode::mirror);
  EXPECT_EQ(window.repainted[0], first);
  EXPECT_EQ(window.main, second);

  // One-frame stages are drawn in the mode too; here count 60 shows end in little.
  game.mode = PlayMode::little;
  DigTo(60);
  Bitmap end = PictureFile("\\cg\\end.bmp");
  DrawModeFrame(end, PlayMode::little);
  EXPECT_EQ(window.main, end);
}

TEST_F(Dig, ModeIsReadOnceSoBothFramesOfADigAgree) {
  // A mode chosen while this dig runs applies from the next dig on.
  game.mode = PlayMode::right;
  // on_sleep runs inside SleepMs, between the two frames, so if Dig read the mode again, count
  // 20's second frame (3.bmp) would come out mirrored rather than right.
  window.on_sleep = [this] { game.mode = PlayMode::mirror; };
  DigTo(20);
  Bitmap second = PictureFile("\\cg\\3.bmp");
  DrawModeFrame(second, PlayMode::right);
  EXPECT_EQ(window.main, second);

  window.on_sleep = nullptr;
  DigTo(21);
  // The picture is loaded again because DrawModeFrame changed second in place.
  second = PictureFile("\\cg\\3.bmp");
  DrawModeFrame(second, PlayMode::mirror);
  EXPECT_EQ(window.main, second);
}

TEST_F(Dig, HiddenModeLoadsNothingAndBlacksOutWhatIsThere) {
  // Hidden loads no picture, so each drawing dig logs a single draw (the blackout) with no repaint
  // or wait, while its milestone sounds and the clock still come.
  game.mode = PlayMode::hidden;
  const std::vector<DigCase> cases = {
      {1, kStart + Log{"draw", "clock on"}},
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
    game.record.clear_count = 0;
    // A recognisable picture is put in place before each dig so that a blackout, or its absence at
    // 100 and above, shows in the comparison.
    window.main = TestPicture(7);
    EXPECT_EQ(DigTo(c.count), c.expected) << "dig to " << c.count;
    const bool drawn = c.count < 100;
    EXPECT_EQ(window.main, drawn ? Bitmap(32, 32, 0) : TestPicture(7)) << "dig to " << c.count;
  }
}

TEST_F(Dig, ModeAboveSevenSkipsThePicturesAndTheClearButNotTheMilestones) {
  // 8 and 255 lie past the named modes: no picture or clear happens, yet the clock start at 1 and
  // at1.wav at 15 still come.
  for (int m : {8, 255}) {
    game.mode = PlayMode(m);
    EXPECT_EQ(DigTo(1), kStart + Log{"clock on"}) << m;
    EXPECT_EQ(DigTo(15), kStart + Log{"play at1.wav"}) << m;
    EXPECT_EQ(DigTo(20), kStart) << m;
    EXPECT_EQ(DigTo(100), kStart) << m;
    // Digging to 100 did not clear, so the count stays at zero.
    EXPECT_EQ(game.record.clear_count, 0);
  }
}

TEST_F(Dig, MissingFirstFrameEndsTheDigAfterCountAndSound) {
  // Load throws before it assigns, so main keeps its old picture. The loop does not reset digs, so
  // the second dig goes from 1 to 2 and fails the same way.
  window.failing = {"\\cg\\2.bmp"};
  const Bitmap before = window.main;
  for (int32_t expected_count : {1, 2}) {  // the next dig fails the same way
    window.log.clear();
    EXPECT_THROW(game.Dig(window), EPictureError);
    EXPECT_EQ(game.digs, expected_count);
    EXPECT_EQ(window.log, kStart + Log{"load \\cg\\2.bmp"});  // no frame, no timer
    EXPECT_EQ(window.main, before);
  }
}

TEST_F(Dig, MissingSecondFrameKeepsTheDrawnFirstAndSkipsTheMilestone) {
  // Count 15 draws 4.bmp and shows it, then 3.bmp fails after the wait; the at1.wav milestone
  // would come after both frames, so it never plays.
  game.mode = PlayMode::mirror;
  window.failing = {"\\cg\\3.bmp"};
  game.digs = 14;
  EXPECT_THROW(game.Dig(window), EPictureError);
  EXPECT_EQ(game.digs, 15);
  EXPECT_EQ(window.log, (kStart + Log{"load \\cg\\4.bmp", "draw", "repaint", "sleep 100", "load \\cg\\3.bmp"}));
  Bitmap first = PictureFile("\\cg\\4.bmp");
  DrawModeFrame(first, PlayMode::mirror);
  EXPECT_EQ(window.main, first);
}

TEST_F(Dig, MissingOneFramePictureSkipsItsMilestoneSound) {
  window.failing = {"\\cg\\end2.bmp"};
  // Count 76 fails on end2, so its 2.wav never plays.
  EXPECT_THROW(DigTo(76), EPictureError);
  EXPECT_EQ(window.log, kStart + Log{"load \\cg\\end2.bmp"});
}

TEST_F(Dig, ShortCutPastTheClearLeavesDigsThatOnlyCountAndSound) {
  // ShortCut adds 98, so 5 becomes 103; digging from there gives 104, which lies past the clear
  // band.
  game.digs = 5;
  game.ShortCut();
  EXPECT_EQ(game.digs, 103);
  game.Dig(window);
  EXPECT_EQ(game.digs, 104);
  EXPECT_EQ(window.log, kStart);
}

TEST_F(Dig, ShortCutBeforeTheFirstDigNeverStartsTheClockYetClears) {
  // 0 + 98 = 98. The next dig reaches 99 and shows end2 without 2.wav, because 99 is not the first
  // count of its band. The dig after that reaches 100 and clears, logging "clock off" even though
  // count 1 was skipped and the clock never started.
  game.ShortCut();
  EXPECT_EQ(game.digs, 98);
  game.Dig(window);
  game.Dig(window);
  EXPECT_EQ(window.log, kStart + OneFrame("end2") + kStart + kClear);
  EXPECT_EQ(game.record.clear_count, 1);
}

TEST_F(Dig, ShortCutAfterOneDigClearsOnTheNextDigWithTheClockRunning) {
  // This first dig reaches 1 and starts the clock; ShortCut then takes it to 99, so the next dig
  // clears.
  game.Dig(window);
  game.ShortCut();
  EXPECT_EQ(game.digs, 99);
  window.log.clear();
  game.Dig(window);
  EXPECT_EQ(window.log, kStart + kClear);
}

}  // namespace
