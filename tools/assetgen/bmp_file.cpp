/*
 * Encodes an Image as an uncompressed 24-bit BMP. The output is a 14-byte file header, a 40-byte
 * info header, then pixel rows from the bottom up, each pixel stored as blue, green, red and each
 * row zero-padded to a multiple of four bytes.
 */
#include "bmp_file.h"

#include "little_endian.h"

#include <stdexcept>

std::vector<uint8_t> EncodeBmp24(const Image& image) {
  // The size check keeps image.at from reading past the pixel vector.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height)
    throw std::invalid_argument("EncodeBmp24: image size does not match its pixels");
  const uint32_t kHeaders = 14 + 40;
  // A width of 32 gives 96 bytes, needing no padding; a width of 5 gives 15, rounded up to 16.
  const uint32_t row_bytes = (uint32_t(image.width) * 3 + 3) & ~3u;  // rows pad to 4 bytes
  const uint32_t image_bytes = row_bytes * uint32_t(image.height);

  std::vector<uint8_t> out;
  out.reserve(kHeaders + image_bytes);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaders + image_bytes);
  Put32(out, 0);  // reserved
  Put32(out, kHeaders);
  // BITMAPINFOHEADER
  Put32(out, 40);
  Put32(out, uint32_t(image.width));
  Put32(out, uint32_t(image.height));  // positive: bottom row first
  Put16(out, 1);                       // planes
  Put16(out, 24);                      // bits per pixel
  Put32(out, 0);                       // BI_RGB
  Put32(out, image_bytes);
  Put32(out, 2835);  // 72 dots per inch, in dots per metre
  Put32(out, 2835);
  Put32(out, 0);  // no colour table
  Put32(out, 0);
  // Image stores its top row first, so y counts down; a positive height tells readers the file
  // holds the bottom row first.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      Rgb c = image.at(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (uint32_t pad = uint32_t(image.width) * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}
