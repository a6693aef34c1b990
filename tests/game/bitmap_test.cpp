// The drawing surface's two operations on their own.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "bitmap.h"

namespace {

// w by h, colour = x * 256 + y + 1 like TestPicture.
Bitmap Numbered(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set(x, y, Color(x) << 8 | Color(y + 1));
  return b;
}

TEST(StretchCopy, MirroredColumnsCoverRightPlusOneToLeftWithFirstSourceColumnOnLeft) {
  Bitmap b = Numbered(8, 8);
  const Bitmap before = b;
  b.StretchCopy({5, 0, 1, 8}, {0, 0, 4, 8});
  for (int y = 0; y < 8; ++y) {
    for (int x : {0, 1, 6, 7}) EXPECT_EQ(b.at(x, y), before.at(x, y)) << x << "," << y;
    for (int x = 2; x <= 5; ++x) EXPECT_EQ(b.at(x, y), before.at(5 - x, y)) << x << "," << y;
  }
}

TEST(StretchCopy, MirroredRowsCoverBottomPlusOneToTop) {
  Bitmap b = Numbered(8, 8);
  const Bitmap before = b;
  b.StretchCopy({0, 6, 8, 2}, {0, 0, 8, 4});
  for (int x = 0; x < 8; ++x) {
    for (int y : {0, 1, 2, 7}) EXPECT_EQ(b.at(x, y), before.at(x, y)) << x << "," << y;
    for (int y = 3; y <= 6; ++y) EXPECT_EQ(b.at(x, y), before.at(x, 6 - y)) << x << "," << y;
  }
}

TEST(StretchCopy, OverlappingCopyReadsThePixelsAsTheyWereBefore) {
  // Shifting down-right by two within one bitmap: copying pixel by pixel in
  // place would read pixels already overwritten and repeat the first rows.
  Bitmap b = Numbered(8, 8);
  const Bitmap before = b;
  b.StretchCopy({2, 2, 8, 8}, {0, 0, 6, 6});
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) EXPECT_EQ(b.at(x, y), before.at(x - 2, y - 2)) << x << "," << y;
  EXPECT_EQ(b.at(1, 1), before.at(1, 1));
}

TEST(StretchCopy, ClippingKeepsTheMappingOfTheWholeRectangle) {
  // A 2x enlargement hanging off the top-left corner must show exactly the
  // part that the same enlargement shows when it fits a larger bitmap.
  Bitmap small = Numbered(8, 8);
  small.StretchCopy({-6, -5, 10, 11}, {0, 0, 8, 8});

  Bitmap large(32, 32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) large.set(x + 10, y + 10, Numbered(8, 8).at(x, y));
  large.StretchCopy({4, 5, 20, 21}, {10, 10, 18, 18});

  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(small.at(x, y), large.at(x + 10, y + 10)) << x << "," << y;
}

TEST(StretchCopy, SourceOutsideTheBitmapCopiesAsBlack) {
  Bitmap b = Numbered(4, 4);
  b.StretchCopy({0, 0, 4, 4}, {2, 0, 6, 4});
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(b.at(0, y), Numbered(4, 4).at(2, y));
    EXPECT_EQ(b.at(1, y), Numbered(4, 4).at(3, y));
    EXPECT_EQ(b.at(2, y), 0u);
    EXPECT_EQ(b.at(3, y), 0u);
  }
}

TEST(StretchCopy, EmptyRectanglesCopyNothing) {
  const Bitmap before = Numbered(4, 4);
  for (const auto& [dst, src] : {std::pair<Rect, Rect>{{0, 0, 0, 4}, {0, 0, 4, 4}},
                                 {{0, 0, 4, 4}, {1, 1, 1, 3}},
                                 {{0, 2, 4, 2}, {0, 0, 4, 4}}}) {
    Bitmap b = before;
    b.StretchCopy(dst, src);
    EXPECT_EQ(b, before);
  }
  Bitmap none;
  none.StretchCopy({0, 0, 4, 4}, {0, 0, 4, 4});
  EXPECT_TRUE(none.empty());
}

TEST(StretchCopy, ExtremeRectanglesNeitherOverflowNorCrash) {
  // The whole int range as destination: a 2^27-fold enlargement of which the
  // bitmap sees only the middle, the picture's pixel (16, 16).
  Bitmap b = Numbered(32, 32);
  b.StretchCopy({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 32, 32});
  for (Color c : b.pixels()) EXPECT_EQ(c, Numbered(32, 32).at(16, 16));

  // ... and as source: every pixel comes from far outside, so all black.
  b = Numbered(32, 32);
  b.StretchCopy({0, 0, 32, 32}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  for (Color c : b.pixels()) EXPECT_EQ(c, 0u);
}

TEST(FillRect, OutlineInPenInsideInBrushOverColumnsX1ToX2MinusOne) {
  Bitmap b(8, 8, 0xABCDEF);
  b.pen_color = 0x111111;
  b.brush_color = 0x222222;
  b.FillRect(1, 2, 6, 7);  // columns 1..5, rows 2..6
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool in = x >= 1 && x <= 5 && y >= 2 && y <= 6;
      const bool edge = x == 1 || x == 5 || y == 2 || y == 6;
      EXPECT_EQ(b.at(x, y), !in ? 0xABCDEFu : edge ? 0x111111u : 0x222222u) << x << "," << y;
    }
}

TEST(FillRect, ClippedRectangleKeepsItsOutlineWhereItWas) {
  // Columns and rows -1..2: the left and top outline lie outside, so only the
  // right and bottom ones are drawn.
  Bitmap b(4, 4, 0xABCDEF);
  b.pen_color = 0x111111;
  b.brush_color = 0x222222;
  b.FillRect(-1, -1, 3, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Color want = (x == 3 || y == 3) ? 0xABCDEF : (x == 2 || y == 2) ? 0x111111 : 0x222222;
      EXPECT_EQ(b.at(x, y), want) << x << "," << y;
    }
}

TEST(FillRect, EmptyOrReversedRectangleDrawsNothing) {
  const Bitmap before(4, 4, 0xABCDEF);
  for (const Rect& r : {Rect{1, 1, 1, 3}, Rect{3, 1, 1, 3}, Rect{0, 2, 4, 2}, Rect{INT_MIN, 0, INT_MIN, 4}}) {
    Bitmap b = before;
    b.FillRect(r.Left, r.Top, r.Right, r.Bottom);
    EXPECT_EQ(b, before);
  }
  Bitmap edge = before;  // X2 at INT_MIN must not wrap round to a huge X2 - 1
  edge.FillRect(0, 0, INT_MIN, INT_MIN);
  EXPECT_EQ(edge, before);
}

}  // namespace
