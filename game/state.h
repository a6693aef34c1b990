#pragma once
// The game's state: what one run of the program counts, and the record that
// survives from run to run in dat/my.dat.
#include <array>
#include <cstdint>
#include <string>

// Texts of the record are raw bytes as they stand in the save file (Shift-JIS
// on the system the file came from); nothing here ever re-encodes them.
struct tmy {
  std::string text1;
  int32_t kidou = 0;   // clear count
  int32_t lv = 0;      // level
  int32_t extra = 0;
  int32_t b_time = 0;  // best clear time, seconds
  std::string text2;
  std::string text3;
  std::string text4;
  std::array<uint8_t, 513> table{};

  bool operator==(const tmy&) const = default;
};

// Play modes, the values of `mode`.
namespace Mode {
enum : uint8_t {
  normal = 0,
  little = 1,
  another = 2,
  maniac = 3,
  mirror = 4,
  hidden = 5,
  right = 6,
  left = 7,
};
}  // namespace Mode

extern int32_t dig_count;   // digs since the program started
extern int32_t game_time;   // seconds counted by Timer2 since the first dig
extern uint8_t mode;        // play mode, 0..7
extern std::string command; // arrows entered on the command panel (UTF-8)
extern tmy my;

// Back to the values of a fresh process; for tests, which run many games in one.
void ResetGameState();
