#include "bitmap_file.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <string>
#include <system_error>

#include "errors.h"

namespace {

bool TooLarge(const QSize& size) { return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide; }

[[noreturn]] void RefuseSize(const std::filesystem::path& path) {
  const std::string side = std::to_string(kMaxPictureSide);
  throw EPictureError("ビットマップ イメージが大きすぎます (" + side + " × " + side + " まで): " + path.string());
}

[[noreturn]] void RefuseUnreadable(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw EPictureError("ファイル " + path.string() + " を開けません");
  throw EPictureError("ビットマップ イメージが不正です: " + path.string());
}

}  // namespace

Bitmap LoadBitmapFile(const std::filesystem::path& path) {
  // Bitmaps only: left to itself the reader would guess the kind from the
  // content and draw a PNG or JPEG that happens to be named .bmp.
  QImageReader reader(QString::fromStdString(path.string()), "bmp");
  reader.setAutoDetectImageFormat(false);
  // The size comes from the header alone; a reader that cannot tell it
  // decodes under Qt's own allocation limit and is checked afterwards.
  const QSize announced = reader.size();
  if (announced.isValid() && TooLarge(announced)) RefuseSize(path);
  QImage image = reader.read();
  if (image.isNull()) RefuseUnreadable(path);
  if (TooLarge(image.size())) RefuseSize(path);

  image = image.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) RefuseUnreadable(path);
  Bitmap b(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) b.set(x, y, line[x] & 0xFFFFFF);
  }
  return b;
}
