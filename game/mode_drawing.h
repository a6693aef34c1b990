#pragma once
// How each play mode redraws a dig picture once it has been loaded into the
// main picture's 32 by 32 bitmap.
#include <cstdint>
#include <optional>

#include "bitmap.h"
#include "stretch_copy.h"

// One mode's drawing: the copy first, then a black rectangle over it.
struct ModeDrawing {
  std::optional<StretchCopyRects> copy;
  std::optional<Rect> black;  // Left, Top, Right, Bottom as X1, Y1, X2, Y2
};

// The drawing for mode; modes above 7 draw nothing.
const ModeDrawing& ModeDrawingFor(uint8_t mode);

// Redraws picture in place for mode. Sets brush and pen to black before each
// black rectangle; a mode without one leaves the colours alone.
void DrawModeFrame(Bitmap& picture, uint8_t mode);
