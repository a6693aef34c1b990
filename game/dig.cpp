// One press of the dig button.
#include <array>
#include <optional>
#include <string_view>

#include "game.h"
#include "wrapping.h"

namespace {

// The dig that clears the game.
constexpr int32_t kClearDig = 100;

// The first frame shows for a moment before the second replaces it.
constexpr int kFramePauseMs = 100;

// The dig stages: from its first dig up to the next stage's first (the last
// one up to the clear), a stage shows its pictures, first to last, on every
// dig; its first dig also gives its sound, if it has one.
struct DigStage {
  int32_t first_dig;
  std::string_view first_frame;
  std::optional<std::string_view> second_frame;
  std::optional<std::string_view> sound;
};

const std::array<DigStage, 6> kDigStages{{
    {0, "\\cg\\2.bmp", "\\cg\\1.bmp", std::nullopt},
    {15, "\\cg\\4.bmp", "\\cg\\3.bmp", "at1.wav"},
    {30, "\\cg\\6.bmp", "\\cg\\5.bmp", "at1.wav"},
    {45, "\\cg\\8.bmp", "\\cg\\7.bmp", "at1.wav"},
    {60, "\\cg\\end.bmp", std::nullopt, "2.wav"},
    {76, "\\cg\\end2.bmp", std::nullopt, "2.wav"},
}};

// The stage a count falls in. A count is matched by its unsigned distance
// from a stage's first dig, so a count below the first stage (a negative one,
// after the count wrapped) lies far beyond every stage and matches none.
const DigStage* StageOf(int32_t count) {
  for (size_t i = 0; i < kDigStages.size(); ++i) {
    const int32_t end = i + 1 < kDigStages.size() ? kDigStages[i + 1].first_dig : kClearDig;
    const uint32_t width = static_cast<uint32_t>(end - kDigStages[i].first_dig);
    if (static_cast<uint32_t>(count) - static_cast<uint32_t>(kDigStages[i].first_dig) < width)
      return &kDigStages[i];
  }
  return nullptr;
}

void ShowFrame(GameWindow& window, std::string_view picture, PlayMode mode) {
  window.LoadMainPicture(picture);
  DrawModeFrame(window.MainBitmap(), mode);
}

}  // namespace

void Game::Dig(GameWindow& window) {
  window.SetPeekVisible(false);
  window.FocusHiddenButton();
  // Wraps past the top rather than overflowing; a wrapped count is negative
  // and matches no stage.
  digs = WrappingAdd(digs, 1);
  window.PlaySound("1.wav");

  // Both frames of this dig are drawn in the mode as it stands now.
  const PlayMode drawn_in = mode;
  const int32_t count = digs;
  const DigStage* stage = StageOf(count);
  const auto clear_and_close = [&] {
    Clear(window);
    window.CloseWindow();
  };

  if (drawn_in == PlayMode::hidden) {
    // No stage picture: whatever the bitmap holds is blacked out, up to the
    // clear (a count below the first stage included, as an unsigned one).
    if (static_cast<uint32_t>(count) < static_cast<uint32_t>(kClearDig))
      DrawModeFrame(window.MainBitmap(), drawn_in);
    else if (count == kClearDig)
      clear_and_close();
  } else if (static_cast<size_t>(drawn_in) < kPlayModes.size()) {
    if (stage) {
      ShowFrame(window, stage->first_frame, drawn_in);
      if (stage->second_frame) {
        window.RepaintNow();
        window.SleepMs(kFramePauseMs);
        ShowFrame(window, *stage->second_frame, drawn_in);
      }
    } else if (count == kClearDig) {
      clear_and_close();
    }
  }

  // The milestones go by the count as it stands after the pictures: a message
  // box on the way runs the event loop.
  const int32_t now = digs;
  if (now == 1) {
    window.SetGameClockRunning(true);
  } else if (const DigStage* reached = StageOf(now); reached && now == reached->first_dig && reached->sound) {
    window.PlaySound(std::string(*reached->sound));
  }
}
