// Reading a picture file into the control's pixels: every BMP layout the
// decoder knows gives the same pixels, a header claiming a huge picture is
// refused before anything is decoded, and other image kinds are refused.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bitmap_file.h"
#include "errors.h"

namespace {

void Put16(std::string& b, uint32_t v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); }
void Put32(std::string& b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// A 24-bit BMP of width x height whose header may claim other dimensions;
// the pixel bytes are (x, y, 7) as blue, green, red.
std::string Bmp24(int width, int height, int32_t claimed_width, int32_t claimed_height) {
  std::string pixels;
  const int row = (width * 3 + 3) / 4 * 4;
  for (int y = height - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < width; ++x) line += char(x & 0xFF), line += char(y & 0xFF), line += char(7);
    line.resize(size_t(row), '\0');
    pixels += line;
  }
  std::string b = "BM";
  Put32(b, uint32_t(54 + pixels.size()));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, uint32_t(claimed_width));
  Put32(b, uint32_t(claimed_height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, uint32_t(pixels.size()));
  Put32(b, 2835), Put32(b, 2835), Put32(b, 0), Put32(b, 0);
  return b + pixels;
}

}  // namespace

class BitmapFileTest : public QObject {
  Q_OBJECT

 private slots:
  void sizes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("claimedWidth");
    QTest::addColumn<int>("claimedHeight");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("refusal");
    const QString too_large = QStringLiteral("ビットマップ イメージが大きすぎます (4096 × 4096 まで): ");
    QTest::newRow("the game's 32 x 32") << 32 << 32 << 32 << 32 << true << QString();
    QTest::newRow("widest allowed") << kMaxPictureSide << 1 << kMaxPictureSide << 1 << true << QString();
    QTest::newRow("one column too wide") << kMaxPictureSide + 1 << 1 << kMaxPictureSide + 1 << 1 << false << too_large;
    QTest::newRow("one row too tall") << 1 << kMaxPictureSide + 1 << 1 << kMaxPictureSide + 1 << false << too_large;
    // A few bytes whose header claims 16000 x 16000 pixels, 1 GiB decoded.
    QTest::newRow("huge claim, no pixels") << 2 << 2 << 16000 << 16000 << false << too_large;
    // 95 MiB: under Qt's own allocation limit, which would decode it from a
    // few bytes, the missing rows left blank.
    QTest::newRow("large claim, top-down") << 2 << 2 << 5000 << -5000 << false << too_large;
  }

  void sizes() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, claimedWidth);
    QFETCH(int, claimedHeight);
    QFETCH(bool, loads);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("2.bmp")).toStdString();
    std::ofstream(path, std::ios::binary) << Bmp24(width, height, claimedWidth, claimedHeight);
    try {
      const Bitmap b = LoadBitmapFile(path);
      QVERIFY(loads);
      QCOMPARE(b.width(), width);
      QCOMPARE(b.height(), height);
      QCOMPARE(b.at(width - 1, height - 1), Color(0x070000 | ((height - 1) & 0xFF) << 8 | ((width - 1) & 0xFF)));
    } catch (const EPictureError& e) {
      QVERIFY2(!loads, e.what());
      QCOMPARE(QString::fromUtf8(e.what()), refusal + QString::fromStdString(path.string()));
    }
  }

  // Whatever layout the file has, the control gets 0x00RRGGBB at the file's size.
  void layoutsGiveTheSamePixels_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("32-bit") << int(QImage::Format_RGB32);
    QTest::newRow("24-bit") << int(QImage::Format_RGB888);
    QTest::newRow("8-bit palette") << int(QImage::Format_Indexed8);
    QTest::newRow("1-bit") << int(QImage::Format_Mono);
  }

  void layoutsGiveTheSamePixels() {
    QFETCH(int, format);
    QImage source(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) source.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage written = source.convertToFormat(QImage::Format(format));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    QVERIFY(written.save(path, "BMP"));
    const Bitmap b = LoadBitmapFile(path.toStdString());
    QCOMPARE(b.width(), 32);
    QCOMPARE(b.height(), 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) QCOMPARE(b.at(x, y), Color(source.pixel(x, y) & 0xFFFFFF));
  }

  // Pictures are bitmaps: a picture of another kind under a .bmp name is
  // refused like any file that is not a bitmap, however well Qt could draw it.
  void otherImageKindsAreRefused_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("PNG") << QByteArray("PNG");
    QTest::newRow("JPEG") << QByteArray("JPEG");
    QTest::newRow("PPM") << QByteArray("PPM");
  }

  void otherImageKindsAreRefused() {
    QFETCH(QByteArray, kind);
    QImage source(32, 32, QImage::Format_RGB32);
    source.fill(qRgb(200, 30, 30));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2.bmp"));
    QVERIFY(source.save(path, kind.constData()));
    try {
      LoadBitmapFile(path.toStdString());
      QFAIL("a non-bitmap file loaded as a picture");
    } catch (const EPictureError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("ビットマップ イメージが不正です: ") + path);
    }
  }
};

QTEST_MAIN(BitmapFileTest)
#include "bitmap_file_test.moc"
