// What a picture control hands to Qt: opaque pixels, whether the bitmap came
// from a file or was drawn by the game. A compositor that honours alpha (as
// Wayland's do) shows any pixel with alpha 0 as a hole in the window.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "bitmap_file.h"
#include "picture_box.h"

namespace {

// The control as the window system gets it: drawn into a surface with an
// alpha channel that starts fully transparent.
QImage Rendered(PictureBox& box) {
  QImage surface(box.size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::transparent);
  box.render(&surface);
  return surface;
}

}  // namespace

class PictureBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPixelReachesQtOpaque_data() {
    QTest::addColumn<int>("drawing");
    QTest::newRow("loaded from a file") << 0;
    QTest::newRow("filled by the game") << 1;
    QTest::newRow("stretched by the game") << 2;
  }

  void everyPixelReachesQtOpaque() {
    QFETCH(int, drawing);
    QImage source(32, 32, QImage::Format_RGB32);
    source.fill(qRgb(10, 120, 230));
    source.setPixel(0, 0, qRgb(0, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.bmp"));
    QVERIFY(source.save(path, "BMP"));
    Bitmap b = LoadBitmapFile(path.toStdString());
    if (drawing == 1) {
      b.brush_color = 0x000000;
      b.FillRect(0, 0, 16, 16);
    } else if (drawing == 2) {
      b.StretchCopy({31, 0, -1, 32}, {0, 0, 32, 32});
    }

    PictureBox box(nullptr);
    box.resize(200, 200);
    box.setBitmap(b);
    const QImage shown = Rendered(box);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        QVERIFY2(qAlpha(shown.pixel(x, y)) == 255,
                 qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(shown.pixel(x, y), 8, 16, QLatin1Char('0'))));
    // The colours themselves come through unchanged.
    QCOMPARE(shown.pixel(100, 100) & 0xFFFFFF, QRgb(b.at(16, 16)));
  }
};

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
