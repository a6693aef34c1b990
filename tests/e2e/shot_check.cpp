// Reads screenshots that the end-to-end scripts take and checks what a player
// would see in them. Needs no display.
//   shot_check client SHOT.png W H
//     The window on a plain desktop: prints the corner "x y" of its W×H client
//     area, found from the window's outline (a compositor or the toolkit may
//     draw a frame around it: left, right and bottom edges of equal width).
//   shot_check close SHOT.png W H
//     The same window: prints the centre "x y" of its close button, the
//     rightmost mark on a title bar that the window draws itself.
//   shot_check picture SHOT.png X Y SIDE REF
//     The SIDE×SIDE square at X,Y: every pixel opaque and equal to the image
//     REF stretched to SIDE×SIDE with no blending (nearest pixel). REF may
//     also be a colour, #RRGGBB.
//   shot_check detail SHOT.png X Y W H
//     Drawn at full resolution: some aligned 2×2 block in the area holds two
//     different pixels (a 2× copy of a 1× drawing has none).
#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "shot_check: %s\n", what);
  return 1;
}

// An image file, or "#RRGGBB" for one pixel of that colour.
QImage Load(const char* path) {
  const QString name = QString::fromLocal8Bit(path);
  if (name.startsWith('#') && QColor::isValidColorName(name)) {
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(QColor(name));
    return dot;
  }
  QImage image(name);
  if (image.isNull()) {
    std::fprintf(stderr, "shot_check: cannot read %s\n", path);
    std::exit(2);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The most common colour of an area, from a sample of its pixels.
QRgb Most(const QImage& image, const QRect& area) {
  QMap<QRgb, int> count;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) ++count[image.pixel(x, y)];
  QRgb best = 0;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > count.value(best)) best = it.key();
  return best;
}

struct Window {
  QRect outer, client;
};

// Rows and columns with a long run of pixels that differ from the desktop
// belong to the window; a mouse pointer or a stray mark is too small to count.
bool FindWindow(const QImage& shot, int w, int h, Window* found) {
  const QRgb desk = Most(shot, shot.rect());
  constexpr int kLong = 40;
  int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
  for (int y = 0; y < shot.height(); ++y) {
    int n = 0;
    for (int x = 0; x < shot.width(); ++x) n += shot.pixel(x, y) != desk;
    if (n >= kLong) top = std::min(top, y), bottom = y;
  }
  for (int x = 0; x < shot.width(); ++x) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) n += shot.pixel(x, y) != desk;
    if (n >= kLong) left = std::min(left, x), right = x;
  }
  const QRect outer(QPoint(left, top), QPoint(right, bottom));
  if (right < 0 || outer.width() < w || outer.height() < h || (outer.width() - w) % 2) {
    std::fprintf(stderr, "shot_check: no window with a %dx%d client area (found %dx%d at %d,%d)\n", w, h,
                 outer.width(), outer.height(), left, top);
    return false;
  }
  const int side = (outer.width() - w) / 2;
  *found = {outer, QRect(left + side, bottom + 1 - side - h, w, h)};
  return true;
}

int Client(const QImage& shot, int w, int h) {
  Window win;
  if (!FindWindow(shot, w, h, &win)) return 1;
  std::printf("%d %d\n", win.client.x(), win.client.y());
  return 0;
}

// The close button is the rightmost mark on the title bar above the client
// area: the centre of the marks within a button's width of its right edge.
int Close(const QImage& shot, int w, int h) {
  Window win;
  if (!FindWindow(shot, w, h, &win)) return 1;
  const QRect bar(win.outer.left(), win.outer.top(), win.outer.width(), win.client.top() - win.outer.top());
  if (bar.height() < 8) return Fail("the window has no title bar of its own");
  const int bar_grey = qGray(Most(shot, bar));
  const auto mark = [&](int x, int y) { return std::abs(qGray(shot.pixel(x, y)) - bar_grey) > 80; };
  int right = -1;
  for (int x = bar.right() - 1; x > bar.left() && right < 0; --x)
    for (int y = bar.top() + 1; y < bar.bottom(); ++y)
      if (mark(x, y)) right = x;
  if (right < 0) return Fail("no close button on the title bar");
  QRect glyph;
  for (int x = right - 20; x <= right; ++x)
    for (int y = bar.top() + 1; y < bar.bottom(); ++y)
      if (mark(x, y)) glyph |= QRect(x, y, 1, 1);
  std::printf("%d %d\n", glyph.center().x(), glyph.center().y());
  return 0;
}

// The source pixel under the centre of pixel i; a centre that falls exactly on
// a border between source pixels takes the one before it, as Qt's painter does.
int Source(int i, int side, int src) { return ((2 * i + 1) * src - 1) / (2 * side); }

int Picture(const QImage& shot, int x0, int y0, int side, const QImage& ref) {
  if (x0 < 0 || y0 < 0 || x0 + side > shot.width() || y0 + side > shot.height())
    return Fail("the picture area lies outside the screenshot");
  long clear = 0, wrong = 0;
  QString first_clear, first_wrong;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const QRgb got = shot.pixel(x0 + x, y0 + y);
      const QRgb want = ref.pixel(Source(x, side, ref.width()), Source(y, side, ref.height()));
      if (qAlpha(got) != 255 && clear++ == 0)
        first_clear = QString("%1,%2 is RGBA %3,%4,%5,%6")
                          .arg(x)
                          .arg(y)
                          .arg(qRed(got))
                          .arg(qGreen(got))
                          .arg(qBlue(got))
                          .arg(qAlpha(got));
      if (qAlpha(got) == 255 && (got & 0xFFFFFF) != (want & 0xFFFFFF) && wrong++ == 0)
        first_wrong = QString("%1,%2 is #%3, expected #%4")
                          .arg(x)
                          .arg(y)
                          .arg(got & 0xFFFFFF, 6, 16, QChar('0'))
                          .arg(want & 0xFFFFFF, 6, 16, QChar('0'));
    }
  }
  if (clear)
    std::fprintf(stderr, "shot_check: %ld of %d picture pixels are not opaque; %s\n", clear, side * side,
                 qPrintable(first_clear));
  if (wrong)
    std::fprintf(stderr, "shot_check: %ld of %d picture pixels have the wrong colour; %s\n", wrong,
                 side * side, qPrintable(first_wrong));
  return clear || wrong ? 1 : 0;
}

int Detail(const QImage& shot, int x0, int y0, int w, int h) {
  if (x0 < 0 || y0 < 0 || x0 + w > shot.width() || y0 + h > shot.height())
    return Fail("the area lies outside the screenshot");
  for (int y = y0 - y0 % 2; y + 1 < y0 + h; y += 2)
    for (int x = x0 - x0 % 2; x + 1 < x0 + w; x += 2) {
      const QRgb p = shot.pixel(x, y);
      if (shot.pixel(x + 1, y) != p || shot.pixel(x, y + 1) != p || shot.pixel(x + 1, y + 1) != p) return 0;
    }
  return Fail("every 2x2 block of the area is one colour: drawn at half resolution and doubled");
}

}  // namespace

int main(int argc, char** argv) {
  const QString cmd = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
  const auto n = [&](int i) { return std::atoi(argv[i]); };
  if (cmd == "client" && argc == 5) return Client(Load(argv[2]), n(3), n(4));
  if (cmd == "close" && argc == 5) return Close(Load(argv[2]), n(3), n(4));
  if (cmd == "picture" && argc == 7) return Picture(Load(argv[2]), n(3), n(4), n(5), Load(argv[6]));
  if (cmd == "detail" && argc == 7) return Detail(Load(argv[2]), n(3), n(4), n(5), n(6));
  std::fprintf(stderr,
               "usage: shot_check client SHOT.png W H\n"
               "       shot_check close SHOT.png W H\n"
               "       shot_check picture SHOT.png X Y SIDE REF\n"
               "       shot_check detail SHOT.png X Y W H\n");
  return 2;
}
