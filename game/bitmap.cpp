#include "bitmap.h"

#include <cstddef>
#include <cstdint>

namespace {

// Wide enough for the product of any two int extents and an index.
__extension__ typedef __int128 Wide;

// One axis of a rectangle as a run of pixels: it starts at the rectangle's
// Left (or Top) and steps towards its Right (or Bottom). A forward axis covers
// L, L+1, ..., R-1; a mirrored one (R < L) covers L, L-1, ..., R+1, which is
// how a mirrored copy puts the source's first column on the destination's Left
// and fills the columns R+1..L.
struct Run {
  int64_t first;
  int64_t step;
  int64_t count;
};

Run RunOf(int from, int to) {
  const int64_t extent = int64_t(to) - from;
  return {from, extent < 0 ? -1 : 1, extent < 0 ? -extent : extent};
}

// Index, within the destination run, of pixel p; -1 when the run misses it.
int64_t IndexIn(const Run& run, int64_t p) {
  const int64_t k = (p - run.first) * run.step;
  return (k >= 0 && k < run.count) ? k : -1;
}

// Nearest-neighbour with the two ends of the runs tied together: the first
// destination pixel takes the first source pixel, the last takes the last, and
// those between take the source pixel nearest to the proportional place,
// halves rounding up. Tying the ends keeps a squeezed picture's edges on the
// edges of its target area (a half-height copy into rows 16..31 shows source
// row 0 on row 16 and row 31 on row 31) and lets a half-size copy of a
// 64-pixel area show the picture's corners exactly at 8 and 23. A one-pixel
// destination takes the source's first pixel.
int64_t SourcePixel(const Run& src, const Run& dst, int64_t k) {
  int64_t j = 0;
  if (dst.count > 1) {
    const Wide num = Wide(2) * k * (src.count - 1) + (dst.count - 1);
    j = int64_t(num / (Wide(2) * (dst.count - 1)));
  }
  return src.first + j * src.step;
}

}  // namespace

void Bitmap::StretchCopy(const Rect& dst, const Rect& src) {
  const Run dx = RunOf(dst.Left, dst.Right), dy = RunOf(dst.Top, dst.Bottom);
  const Run sx = RunOf(src.Left, src.Right), sy = RunOf(src.Top, src.Bottom);
  if (empty() || dx.count == 0 || dy.count == 0 || sx.count == 0 || sy.count == 0) return;

  // Source and destination share this bitmap and often overlap; every pixel is
  // read as it stood before the copy began.
  const std::vector<Color> before = px_;
  auto old = [&](int64_t x, int64_t y) -> Color {
    // Outside the bitmap there is nothing to read: it copies as black, which
    // is the dark frame that a half-size copy of a wider area puts round the
    // picture.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return before[size_t(y) * w_ + size_t(x)];
  };

  // Walking the bitmap's own pixels clips the destination without touching
  // the mapping, which is worked out from the whole rectangles.
  for (int y = 0; y < h_; ++y) {
    const int64_t ky = IndexIn(dy, y);
    if (ky < 0) continue;
    const int64_t from_y = SourcePixel(sy, dy, ky);
    for (int x = 0; x < w_; ++x) {
      const int64_t kx = IndexIn(dx, x);
      if (kx < 0) continue;
      set(x, y, old(SourcePixel(sx, dx, kx), from_y));
    }
  }
}

void Bitmap::FillRect(int X1, int Y1, int X2, int Y2) {
  // An empty or reversed rectangle draws nothing. 64-bit so that X2 - 1 and
  // Y2 - 1 cannot overflow.
  const int64_t right = int64_t(X2) - 1, bottom = int64_t(Y2) - 1;
  if (right < X1 || bottom < Y1) return;
  for (int y = 0; y < h_; ++y) {
    if (y < Y1 || y > bottom) continue;
    for (int x = 0; x < w_; ++x) {
      if (x < X1 || x > right) continue;
      const bool outline = x == X1 || x == right || y == Y1 || y == bottom;
      set(x, y, outline ? pen_color : brush_color);
    }
  }
}
