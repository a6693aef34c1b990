#pragma once
// Windows bitmap files: 24 bits per pixel, uncompressed, bottom-up rows, the
// plainest form every viewer and toolkit reads.
#include <cstdint>
#include <vector>

#include "pixel_map.h"

std::vector<uint8_t> EncodeBmp24(const Image& image);
