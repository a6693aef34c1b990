#pragma once
// Reading a picture file into the pixels a picture control holds.
#include <filesystem>

#include "bitmap.h"

// The game's pictures are 32 by 32. A larger file still loads (the control
// stretches whatever it holds), but one whose header claims more than this
// many pixels a side is refused before any pixel is decoded: a damaged or
// hostile header could otherwise make a dig allocate gigabytes. At the limit
// one copy of the picture takes 64 MiB.
inline constexpr int kMaxPictureSide = 4096;

// Loads the picture at path as 0x00RRGGBB pixels at the file's own size.
// Throws EPictureError naming the file when it cannot be opened, is not a
// BMP (whatever other image it may hold), or exceeds kMaxPictureSide on
// either side.
Bitmap LoadBitmapFile(const std::filesystem::path& path);
