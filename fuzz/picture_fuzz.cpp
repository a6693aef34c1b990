// The picture load of a dig on any bytes in cg/*.bmp: the same function the
// window calls, so the decoder, the size limit and the conversion to the
// control's pixels are all on the path.
#include <cstdint>
#include <cstdlib>

#include "bitmap_file.h"
#include "errors.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("2.bmp");
  file.Write(data, size);
  try {
    const Bitmap b = LoadBitmapFile(file.path());
    if (b.width() <= 0 || b.height() <= 0) std::abort();
    if (b.width() > kMaxPictureSide || b.height() > kMaxPictureSide) std::abort();
    if (b.pixels().size() != size_t(b.width()) * size_t(b.height())) std::abort();
    for (Color c : b.pixels())
      if (c > 0xFFFFFF) std::abort();
  } catch (const EPictureError&) {
  }
  return 0;
}
