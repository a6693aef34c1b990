#include "command_table.h"

#include "state.h"

const std::array<PlayMode, 8> kPlayModes{{
    {Mode::normal, "normal", "↓↓↓↓", "ノーマルベーシックモード"},
    {Mode::little, "little", "←↓→↓←↓→↓↑", "リトルモード"},
    {Mode::another, "another", "↓↓↓←←→→", "アナザーモード"},
    {Mode::maniac, "maniac", "↓↓↓→↑↑←", "マニアックモード"},
    {Mode::mirror, "mirror", "←→←→←→←→", "ミラーモード"},
    {Mode::hidden, "hidden", "↑↓↑↓↑↓↑↓", "ヒドゥンモード"},
    {Mode::right, "right", "→→→→→→→→", "ライトモード"},
    {Mode::left, "left", "←←←←←←←←", "レフトモード"},
}};

namespace {
constexpr Rect kWhole{0, 0, 32, 32};
// 16 pixels beyond each edge of the picture: twice its size, centred on it.
constexpr Rect kDoubleAround{-16, -16, 48, 48};
}  // namespace

// The peek copies of little and mirror are the ones a dig frame gets; those of
// another and maniac are enlargements about the centre, unlike the dig frames.
const std::array<CommandRow, 8> kCommandTable{{
    {Mode::normal, std::nullopt},
    {Mode::maniac, StretchCopyRects{{4, 4, 28, 28}, kDoubleAround}},
    {Mode::another, StretchCopyRects{kWhole, kDoubleAround}},
    {Mode::mirror, StretchCopyRects{kWhole, {31, 31, -1, -1}}},
    {Mode::hidden, std::nullopt},
    {Mode::right, std::nullopt},
    {Mode::left, std::nullopt},
    {Mode::little, StretchCopyRects{kDoubleAround, kWhole}},
}};
