// Turns the icon's XPM source into the PNGs that desktop menus look for. The
// larger sizes repeat each pixel (SCALE times across and down) so that menus
// on dense screens show the same sharp picture, not a blurred one.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int scale = argc == 4 ? std::atoi(argv[3]) : 1;
  if ((argc != 3 && argc != 4) || scale < 1 || scale > 64) {
    std::fprintf(stderr, "usage: xpm_to_png IN.xpm OUT.png [SCALE 1-64]\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
  if (image.isNull()) {
    std::fprintf(stderr, "xpm_to_png: cannot read %s\n", argv[1]);
    return 1;
  }
  image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "xpm_to_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
