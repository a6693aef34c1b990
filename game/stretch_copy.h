#pragma once
// A stretching copy written down as data: which rectangle of a bitmap goes
// onto which rectangle of the same bitmap.
#include "bitmap.h"

struct StretchCopyRects {
  Rect source;
  Rect destination;
};

inline void ApplyCopy(Bitmap& bitmap, const StretchCopyRects& copy) {
  bitmap.StretchCopy(copy.destination, copy.source);
}
