// Every larger icon is the 32 x 32 one with each pixel repeated, so a menu on
// a dense screen shows the same sharp picture and not a blurred one.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

namespace {

QImage Icon(int size) {
  const std::string path = std::string(MOGU_ICON_DIR) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/mogu3.png";
  QImage image(QString::fromStdString(path));
  EXPECT_FALSE(image.isNull()) << path;
  return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(IconSizes, RepeatEachPixelOfTheSmallest) {
  const QImage small = Icon(32);
  ASSERT_EQ(small.size(), QSize(32, 32));
  // See-through and drawn pixels both, or the check below proves little.
  int clear = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) clear += qAlpha(small.pixel(x, y)) == 0;
  EXPECT_GT(clear, 0);
  EXPECT_LT(clear, 32 * 32);

  for (int size : {MOGU_ICON_SIZES}) {
    SCOPED_TRACE(size);
    const QImage big = Icon(size);
    ASSERT_EQ(big.size(), QSize(size, size));
    const int scale = size / 32;
    int wrong = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) wrong += big.pixel(x, y) != small.pixel(x / scale, y / scale);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
