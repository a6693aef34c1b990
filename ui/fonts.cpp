/*
 * Builds bold Gothic fonts at a fixed pixel height from family lists that Qt tries in order.
 */
#include "fonts.h"

#include <QStringList>

namespace {

QFont Gothic(const QStringList& families, int pixel_height) {
  QFont f;
  f.setFamilies(families);
  f.setPixelSize(pixel_height);
  f.setBold(true);
  // Sans-serif is the fallback when none of the listed families is installed.
  f.setStyleHint(QFont::SansSerif);
  return f;
}

}  // namespace

QFont WindowFont() {
  return Gothic({"IPAPGothic", "VL PGothic", "Noto Sans CJK JP", "IPAGothic", "VL Gothic"}, 15);
}

QFont PanelFont(int pixel_height) {
  return Gothic({"IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP", "IPAPGothic"}, pixel_height);
}
