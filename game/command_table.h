#pragma once
// The play modes and the arrow commands that select them. Texts are UTF-8.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "stretch_copy.h"

// The four arrows of the command panel.
inline constexpr std::string_view kArrowLeft = "←";
inline constexpr std::string_view kArrowUp = "↑";
inline constexpr std::string_view kArrowDown = "↓";
inline constexpr std::string_view kArrowRight = "→";

struct PlayMode {
  uint8_t value;
  std::string_view name;
  std::string_view command;       // the arrows that select it
  std::string_view announcement;  // the message shown when it is selected
};

// Indexed by mode value, 0 to 7.
extern const std::array<PlayMode, 8> kPlayModes;

// One test of the OK key: the mode it selects and the copy it makes on the
// freshly loaded peek picture, if any. Command and announcement are those of
// kPlayModes[mode].
struct CommandRow {
  uint8_t mode;
  std::optional<StretchCopyRects> peek_copy;

  std::string_view command() const { return kPlayModes[mode].command; }
  std::string_view announcement() const { return kPlayModes[mode].announcement; }
};

// In the order the OK key tests them.
extern const std::array<CommandRow, 8> kCommandTable;
