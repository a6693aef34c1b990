#include "play_modes.h"

namespace {

constexpr Rect kWhole{0, 0, 32, 32};
// 16 pixels beyond each edge of the picture: twice its size, centred on it.
constexpr Rect kDoubleAround{-16, -16, 48, 48};
// Half a turn: every pixel to the opposite corner.
constexpr StretchCopyRects kHalfTurn{kWhole, {31, 31, -1, -1}};

}  // namespace

// The peek turns of little and mirror are the ones a dig frame gets; those of
// another and maniac are enlargements about the centre, unlike the dig frames.
const std::array<PlayModeRow, 8> kPlayModes{{
    {PlayMode::normal, "normal", "↓↓↓↓", "ノーマルベーシックモード", {}, std::nullopt},
    {PlayMode::little, "little", "←↓→↓←↓→↓↑", "リトルモード",
     {StretchCopyRects{kDoubleAround, kWhole}, std::nullopt}, StretchCopyRects{kDoubleAround, kWhole}},
    {PlayMode::another, "another", "↓↓↓←←→→", "アナザーモード",
     {StretchCopyRects{kWhole, {-19, 0, 45, 64}}, std::nullopt}, StretchCopyRects{kWhole, kDoubleAround}},
    {PlayMode::maniac, "maniac", "↓↓↓→↑↑←", "マニアックモード",
     {StretchCopyRects{{6, 0, 30, 24}, {-25, 0, 51, 76}}, std::nullopt},
     StretchCopyRects{{4, 4, 28, 28}, kDoubleAround}},
    {PlayMode::mirror, "mirror", "←→←→←→←→", "ミラーモード", {kHalfTurn, std::nullopt}, kHalfTurn},
    {PlayMode::hidden, "hidden", "↑↓↑↓↑↓↑↓", "ヒドゥンモード", {std::nullopt, kWhole}, std::nullopt},
    {PlayMode::right, "right", "→→→→→→→→", "ライトモード",
     {StretchCopyRects{kWhole, {0, 16, 32, 32}}, Rect{0, 0, 32, 16}}, std::nullopt},
    {PlayMode::left, "left", "←←←←←←←←", "レフトモード",
     {StretchCopyRects{kWhole, {0, 0, 16, 32}}, Rect{16, 0, 32, 32}}, std::nullopt},
}};

void DrawModeFrame(Bitmap& picture, PlayMode mode) {
  const auto index = static_cast<size_t>(mode);
  if (index >= kPlayModes.size()) return;
  const FrameDrawing& drawing = kPlayModes[index].frame;
  if (drawing.copy) ApplyCopy(picture, *drawing.copy);
  if (drawing.black) {
    picture.brush_color = 0;
    picture.pen_color = 0;
    const Rect& r = *drawing.black;
    picture.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  }
}
