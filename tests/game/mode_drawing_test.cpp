// Each play mode drawn on a picture whose every pixel tells where it came from.
#include <gtest/gtest.h>

#include <set>

#include "play_modes.h"
#include "recording_window.h"

namespace {

// TestPicture(0) codes each pixel with its own coordinates, so after drawing, SourceOf tells which
// source pixel ended up where.
Bitmap Drawn(PlayMode mode) {
  Bitmap b = TestPicture();
  DrawModeFrame(b, mode);
  return b;
}

// Returns {-1, -1} for black, so black stands out from any source pixel.
SourcePoint At(const Bitmap& b, int x, int y) { return SourceOf(b.at(x, y)); }

TEST(DrawModeFrame, NormalAndUnknownModesLeaveThePictureAlone) {
  // Brush and pen are set to odd values so that any drawing setup these modes made would show.
  for (int m : {int(PlayMode::normal), 8, 255}) {
    Bitmap b = TestPicture();
    b.brush_color = 0x123456;
    b.pen_color = 0x654321;
    DrawModeFrame(b, PlayMode(m));
    EXPECT_EQ(b, TestPicture()) << "mode " << m;
    EXPECT_EQ(b.brush_color, 0x123456u);
    EXPECT_EQ(b.pen_color, 0x654321u);
  }
}

// Both axes are reversed, which turns the picture half round rather than flipping it: (0, 0) shows
// (31, 31).
TEST(DrawModeFrame, MirrorTurnsThePictureHalfRoundWritingEveryPixel) {
  const Bitmap b = Drawn(PlayMode::mirror);
  EXPECT_EQ(At(b, 0, 0), (SourcePoint{31, 31}));
  EXPECT_EQ(At(b, 31, 0), (SourcePoint{0, 31}));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_EQ(At(b, x, y), (SourcePoint{31 - x, 31 - y})) << x << "," << y;
}

TEST(DrawModeFrame, LittleShowsTheHalfSizePictureInEightToTwentyThreeWithinABlackFrame) {
  const Bitmap b = Drawn(PlayMode::little);
  // Inside 8 to 23, pixel x shows source 2x-16 or 2x-15; for example, x = 8 shows 0 or 1 and x =
  // 23 shows 30 or 31, so the whole picture fits in 16 pixels.
  EXPECT_EQ(At(b, 8, 8), (SourcePoint{0, 0}));
  EXPECT_EQ(At(b, 23, 23), (SourcePoint{31, 31}));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const SourcePoint p = At(b, x, y);
      if (x < 8 || x > 23 || y < 8 || y > 23) {
        EXPECT_EQ(b.at(x, y), 0u) << x << "," << y;
        continue;
      }
      // Half size: each pixel stands for the source pair 2x-16, 2x-15.
      EXPECT_GE(p.x, 2 * x - 16) << x;
      EXPECT_LE(p.x, 2 * x - 15) << x;
      EXPECT_GE(p.y, 2 * y - 16) << y;
      EXPECT_LE(p.y, 2 * y - 15) << y;
    }
}

// The source columns and rows that show anywhere in b; black marks -1.
std::pair<std::set<int>, std::set<int>> Shown(const Bitmap& b) {
  // Black pixels add -1, so when the sets below equal a Range with no -1, the picture has no black
  // at all.
  std::set<int> xs, ys;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      xs.insert(At(b, x, y).x);
      ys.insert(At(b, x, y).y);
    }
  return {xs, ys};
}

// Both ends are included: Range(0, 15) holds 16 values.
std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

TEST(DrawModeFrame, AnotherShowsTheUpperHalfTwiceAsLargeRightOfTheMiddle) {
  // Steps of 0 or 1 mean that each source column covers about two picture columns, a magnification
  // of two.
  const Bitmap b = Drawn(PlayMode::another);
  const auto [xs, ys] = Shown(b);
  EXPECT_EQ(ys, Range(0, 15));  // nothing of rows 16..31, and nothing black
  EXPECT_EQ(xs, Range(9, 25));  // x = 9.5 .. 25.5
  // Twice as large: one source column per two picture columns.
  for (int x = 0; x + 1 < 32; ++x) {
    const int step = At(b, x + 1, 0).x - At(b, x, 0).x;
    EXPECT_TRUE(step == 0 || step == 1) << x;
  }
}

TEST(DrawModeFrame, ManiacShowsACloseViewOfTheTopRightOfTheMiddle) {
  // Only rows 0 to 10 and columns 14 to 23 reach the picture, a smaller area than another shows.
  const Bitmap b = Drawn(PlayMode::maniac);
  const auto [xs, ys] = Shown(b);
  EXPECT_EQ(ys, Range(0, 10));  // y = 0 .. 10.1: nothing of rows 11..31
  EXPECT_EQ(xs, Range(14, 23));  // x = 13.9 .. 24
}

TEST(DrawModeFrame, HiddenBlacksOutEveryPixel) {
  // An all-white and an all-black start sit beside the coded picture. Unlike normal, hidden also
  // leaves the brush and pen black.
  for (Bitmap b : {TestPicture(), Bitmap(32, 32, 0xFFFFFF), Bitmap(32, 32, 0)}) {
    b.brush_color = 0x123456;
    b.pen_color = 0x654321;
    DrawModeFrame(b, PlayMode::hidden);
    EXPECT_EQ(b, Bitmap(32, 32, 0));
    EXPECT_EQ(b.brush_color, 0u);
    EXPECT_EQ(b.pen_color, 0u);
  }
}

TEST(DrawModeFrame, RightSqueezesTheWholePictureIntoTheLowerHalf) {
  // Row 16 shows source row 0 and row 31 shows row 31: fifteen steps add up to 31, so with each
  // step 2 or 3, exactly one of them is 3.
  const Bitmap b = Drawn(PlayMode::right);
  for (int x = 0; x < 32; ++x) {
    for (int y = 0; y < 16; ++y) EXPECT_EQ(b.at(x, y), 0u) << x << "," << y;
    EXPECT_EQ(At(b, x, 16), (SourcePoint{x, 0}));
    EXPECT_EQ(At(b, x, 31), (SourcePoint{x, 31}));
    for (int y = 17; y < 32; ++y) {
      EXPECT_EQ(At(b, x, y).x, x);
      const int step = At(b, x, y).y - At(b, x, y - 1).y;  // half height
      EXPECT_TRUE(step == 2 || step == 3) << x << "," << y;
    }
  }
}

TEST(DrawModeFrame, LeftSqueezesTheWholePictureIntoTheLeftHalf) {
  // The same squeeze runs across columns: column 0 shows source 0 and column 15 shows 31, and the
  // right half is black.
  const Bitmap b = Drawn(PlayMode::left);
  for (int y = 0; y < 32; ++y) {
    for (int x = 16; x < 32; ++x) EXPECT_EQ(b.at(x, y), 0u) << x << "," << y;
    EXPECT_EQ(At(b, 0, y), (SourcePoint{0, y}));
    EXPECT_EQ(At(b, 15, y), (SourcePoint{31, y}));
    for (int x = 1; x < 16; ++x) {
      EXPECT_EQ(At(b, x, y).y, y);
      const int step = At(b, x, y).x - At(b, x - 1, y).x;  // half width
      EXPECT_TRUE(step == 2 || step == 3) << x << "," << y;
    }
  }
}

}  // namespace
