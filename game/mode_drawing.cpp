/*
 * Looks up a mode's drawing in a table indexed by mode value and applies it to the bitmap in
 * place: the stretch copy first, then a black fill over the result. A value past the table's end
 * gets an empty drawing and leaves the picture untouched.
 */
#include "mode_drawing.h"

#include <array>

namespace {

constexpr Rect kWhole{0, 0, 32, 32};

// Indexed by mode value.
const std::array<ModeDrawing, 8> kModeDrawings{{
    /* normal  */ {std::nullopt, std::nullopt},
    /* little  */ {StretchCopyRects{{-16, -16, 48, 48}, kWhole}, std::nullopt},
    /* another */ {StretchCopyRects{kWhole, {-19, 0, 45, 64}}, std::nullopt},
    /* maniac  */ {StretchCopyRects{{6, 0, 30, 24}, {-25, 0, 51, 76}}, std::nullopt},
    /* mirror  */ {StretchCopyRects{kWhole, {31, 31, -1, -1}}, std::nullopt},
    /* hidden  */ {std::nullopt, kWhole},
    /* right   */ {StretchCopyRects{kWhole, {0, 16, 32, 32}}, Rect{0, 0, 32, 16}},
    /* left    */ {StretchCopyRects{kWhole, {0, 0, 16, 32}}, Rect{16, 0, 32, 32}},
}};

// The drawing handed out for out-of-range modes; both optionals are empty, so DrawModeFrame does
// nothing with it.
const ModeDrawing kNothing{};

}  // namespace

const ModeDrawing& ModeDrawingFor(uint8_t mode) {
  return mode < kModeDrawings.size() ? kModeDrawings[mode] : kNothing;
}

void DrawModeFrame(Bitmap& picture, uint8_t mode) {
  const ModeDrawing& drawing = ModeDrawingFor(mode);
  if (drawing.copy) ApplyCopy(picture, *drawing.copy);
  if (drawing.black) {
    picture.brush_color = 0;
    picture.pen_color = 0;
    const Rect& r = *drawing.black;
    picture.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  }
}
