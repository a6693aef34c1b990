#pragma once
// The pixels a picture control holds, with the drawing surface the game paints
// on: a stretching copy within the bitmap and a filled rectangle.
#include <cstddef>
#include <cstdint>
#include <vector>

// 0x00RRGGBB
using Color = uint32_t;

struct Rect {
  int Left, Top, Right, Bottom;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = 0) : w_(width), h_(height), px_(size_t(width) * height, fill) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return px_.empty(); }
  Color at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  void set(int x, int y, Color c) { px_[size_t(y) * w_ + x] = c; }
  const std::vector<Color>& pixels() const { return px_; }

  // Canvas state, kept with the bitmap as a canvas keeps it with its picture.
  Color brush_color = 0xFFFFFF;
  Color pen_color = 0x000000;

  // Maps src onto dst of this same bitmap, axis by axis; a dst whose Right is
  // left of its Left (or Bottom above Top) mirrors that axis.
  void StretchCopy(const Rect& dst, const Rect& src);
  // Columns X1..X2-1, rows Y1..Y2-1: outline in the pen colour, inside in the brush colour.
  void FillRect(int X1, int Y1, int X2, int Y2);

  bool operator==(const Bitmap& o) const { return w_ == o.w_ && h_ == o.h_ && px_ == o.px_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Color> px_;
};
