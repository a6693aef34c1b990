// The status column's texts, the game clock's tick and the four maintenance
// buttons.
#include "game.h"
#include "wrapping.h"

namespace {

// A timed clear under 9999 seconds beats this value and records a new best in Game::Clear.
constexpr int32_t kBestTimeAfterReset = 9999;
constexpr int32_t kShortCutDigs = 98;

}  // namespace

StatusTexts Game::Status() const {
  return {
      std::to_string(digs) + "回",
      std::to_string(record.clear_count) + "回",
      std::to_string(record.level) + "level",
      std::to_string(clock_seconds) + "秒",
      std::to_string(record.best_time) + "秒",
      command_entry,
  };
}

void Game::TickClock() { clock_seconds = WrappingAdd(clock_seconds, 1); }

// Extra, the texts and the table are left as they are.
void Game::ResetRecords() {
  record.clear_count = 0;
  record.level = 0;
  record.best_time = kBestTimeAfterReset;
}

void Game::LevelUp() { record.level = WrappingAdd(record.level, 1); }

// There is no cap at 999 here; the next Game::Clear brings any count at or above 999 back to 999.
void Game::AddClear() { record.clear_count = WrappingAdd(record.clear_count, 1); }

void Game::ShortCut() { digs = WrappingAdd(digs, kShortCutDigs); }
