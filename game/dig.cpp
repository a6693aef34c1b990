#include "dig.h"

#include <string_view>

#include "game_clear.h"
#include "mode_drawing.h"
#include "state.h"
#include "wrapping.h"

namespace {

constexpr int32_t kClearCount = 100;

// The first frame shows for a moment before the second replaces it.
constexpr int kFramePauseMs = 100;

// The bands are matched by unsigned distance from their first count, so a
// count below a band (a negative one included) wraps far above its width and
// misses it.
bool InBand(int32_t count, uint32_t first, uint32_t width) {
  return static_cast<uint32_t>(count) - first < width;
}

void ShowOneFrame(FormPort& port, std::string_view picture, uint8_t m) {
  port.LoadMainPicture(picture);
  DrawModeFrame(port.MainBitmap(), m);
}

void ShowTwoFrames(FormPort& port, std::string_view first, std::string_view second, uint8_t m) {
  ShowOneFrame(port, first, m);
  port.RepaintNow();
  port.SleepMs(kFramePauseMs);
  ShowOneFrame(port, second, m);
}

void ClearAndClose(FormPort& port) {
  GameClear(port);
  port.CloseMain();
}

void PictureStep(FormPort& port, int32_t count, uint8_t m) {
  if (m > Mode::left) return;

  if (m == Mode::hidden) {
    // No stage picture: whatever the bitmap holds is blacked out.
    const uint32_t past_clear = static_cast<uint32_t>(count) - static_cast<uint32_t>(kClearCount);
    if (static_cast<uint32_t>(count) < static_cast<uint32_t>(kClearCount))  // borrow
      DrawModeFrame(port.MainBitmap(), m);
    else if (past_clear == 0)
      ClearAndClose(port);
    return;
  }

  if (count < 45) {
    if (InBand(count, 0, 15))
      ShowTwoFrames(port, "\\cg\\2.bmp", "\\cg\\1.bmp", m);
    else if (InBand(count, 15, 15))
      ShowTwoFrames(port, "\\cg\\4.bmp", "\\cg\\3.bmp", m);
    else if (InBand(count, 30, 15))
      ShowTwoFrames(port, "\\cg\\6.bmp", "\\cg\\5.bmp", m);
  } else if (InBand(count, 45, 15)) {
    ShowTwoFrames(port, "\\cg\\8.bmp", "\\cg\\7.bmp", m);
  } else if (InBand(count, 60, 16)) {
    ShowOneFrame(port, "\\cg\\end.bmp", m);
  } else if (InBand(count, 76, 24)) {
    ShowOneFrame(port, "\\cg\\end2.bmp", m);
  } else if (count == kClearCount) {
    ClearAndClose(port);
  }
}

void MilestoneStep(FormPort& port, int32_t count) {
  switch (count) {
    case 1:
      port.SetTimer2Enabled(true);
      break;
    case 15:
    case 30:
    case 45:
      port.PlayWave("at1.wav");
      break;
    case 60:
    case 76:
      port.PlayWave("2.wav");
      break;
    default:
      break;
  }
}

}  // namespace

void mogu_bClick(FormPort& port) {
  port.SetPeekVisible(false);
  port.FocusB1();
  // Wraps past the top rather than overflowing; a wrapped count is negative
  // and matches no band.
  dig_count = WrappingAdd(dig_count, 1);
  port.PlayWave("1.wav");

  // Both frames of this dig are drawn in the mode as it stands now.
  const uint8_t m = mode;
  PictureStep(port, dig_count, m);
  MilestoneStep(port, dig_count);
}
