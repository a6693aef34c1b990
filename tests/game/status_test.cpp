// The status column's texts, the game clock and the maintenance buttons.
#include <gtest/gtest.h>

#include <climits>

#include "game.h"

namespace {

// Each test gets a new Game, so its defaults show in the first check.
class Status : public ::testing::Test {
 protected:
  Game game;
};

TEST_F(Status, TextsShowEachValueInShortestDecimalWithItsUnit) {
  // The fields in order are digs, clear count, level, game clock, best time and command entry; a
  // new Game shows zero for each, best time included.
  EXPECT_EQ(game.Status(), (StatusTexts{"0回", "0回", "0level", "0秒", "0秒", ""}));

  game.digs = 104;
  game.record.clear_count = -5;
  game.record.level = -5;
  // The extreme values check that the sign is kept and that no digit grouping is added.
  game.clock_seconds = INT32_MIN;
  game.record.best_time = INT32_MAX;
  game.command_entry = "←↓";
  EXPECT_EQ(game.Status(),
            (StatusTexts{"104回", "-5回", "-5level", "-2147483648秒", "2147483647秒", "←↓"}));
}

TEST_F(Status, GameClockCountsSecondsAndWrapsAtTheTop) {
  // Each tick adds one second, and INT32_MAX + 1 wraps to INT32_MIN.
  game.TickClock();
  game.TickClock();
  EXPECT_EQ(game.clock_seconds, 2);
  game.clock_seconds = INT32_MAX;
  game.TickClock();
  EXPECT_EQ(game.clock_seconds, INT32_MIN);
}

TEST_F(Status, ResetSetsOnlyClearCountLevelAndBestTime) {
  // Fields that reset should not touch are filled with marked values, table[512] among them.
  game.record.text1 = "a";
  game.record.clear_count = 77;
  game.record.level = 3;
  game.record.extra = 12;
  game.record.best_time = 40;
  game.record.text4 = "d";
  game.record.table[512] = 9;
  // Comparing against a changed copy of the whole record proves that nothing beyond the three
  // fields changed.
  SavedRecord expected = game.record;
  expected.clear_count = 0;
  expected.level = 0;
  expected.best_time = 9999;
  game.ResetRecords();
  EXPECT_EQ(game.record, expected);
}

TEST_F(Status, RaisingButtonsAddWithoutBoundAndWrapAtTheTop) {
  struct Case {
    const char* what;
    void (Game::*press)();
    // A member pointer chooses a counter of the run; when it is null, field chooses a counter of
    // the saved record, so one loop covers both.
    int32_t Game::*counter;  // of the run, or
    int32_t SavedRecord::*field;  // of the record
    int32_t before, after;
  };
  // LevelUp and AddClear add one with no 999 cap, unlike Clear. ShortCut adds 98, so INT32_MAX -
  // 10 wraps to INT32_MIN + 87.
  const Case cases[] = {
      {"level", &Game::LevelUp, nullptr, &SavedRecord::level, -1, 0},
      {"level at the top", &Game::LevelUp, nullptr, &SavedRecord::level, INT32_MAX, INT32_MIN},
      {"clear count past the cap", &Game::AddClear, nullptr, &SavedRecord::clear_count, 999, 1000},
      {"clear count at the top", &Game::AddClear, nullptr, &SavedRecord::clear_count, INT32_MAX, INT32_MIN},
      {"short cut", &Game::ShortCut, &Game::digs, nullptr, 1, 99},
      {"short cut near the top", &Game::ShortCut, &Game::digs, nullptr, INT32_MAX - 10, INT32_MIN + 87},
  };
  for (const Case& c : cases) {
    // A new Game for each case keeps earlier presses out.
    Game fresh;
    int32_t& value = c.counter ? fresh.*c.counter : fresh.record.*c.field;
    value = c.before;
    (fresh.*c.press)();
    EXPECT_EQ(value, c.after) << c.what;
  }
}

}  // namespace
