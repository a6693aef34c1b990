#pragma once
// The eight play modes in one table: the arrow command that selects each, the
// message that announces it, how it redraws a dig picture in the main
// picture's 32 by 32 bitmap, and how it turns the peek picture. Texts are UTF-8.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "bitmap.h"
#include "stretch_copy.h"

// The value is the mode's row in kPlayModes. Nothing selects a value above 7,
// but one is harmless: it draws nothing.
enum class PlayMode : uint8_t { normal, little, another, maniac, mirror, hidden, right, left };

// The four arrows of the command panel.
inline constexpr std::string_view kArrowLeft = "←";
inline constexpr std::string_view kArrowUp = "↑";
inline constexpr std::string_view kArrowDown = "↓";
inline constexpr std::string_view kArrowRight = "→";

// A mode's redrawing of a picture: the copy first, then a black rectangle over it.
struct FrameDrawing {
  std::optional<StretchCopyRects> copy;
  std::optional<Rect> black;  // Left, Top, Right, Bottom as X1, Y1, X2, Y2
};

struct PlayModeRow {
  PlayMode mode;
  std::string_view name;
  std::string_view command;       // the arrows that select it
  std::string_view announcement;  // the message shown when it is selected
  FrameDrawing frame;             // what every dig picture gets
  std::optional<StretchCopyRects> peek_turn;  // what the reloaded peek picture gets
};

// Indexed by mode value.
extern const std::array<PlayModeRow, 8> kPlayModes;

// Redraws picture in place for mode. Sets brush and pen to black before each
// black rectangle; a mode without one leaves the colours alone.
void DrawModeFrame(Bitmap& picture, PlayMode mode);
