// The status column's texts, the game clock and the maintenance buttons.
#include <gtest/gtest.h>

#include <climits>

#include "state.h"
#include "status.h"

namespace {

class Status : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

TEST_F(Status, TextsShowEachValueInShortestDecimalWithItsUnit) {
  EXPECT_EQ(BuildStatusTexts(), (StatusTexts{"0回", "0回", "0level", "0秒", "0秒", ""}));

  dig_count = 104;
  my.kidou = -5;
  my.lv = -5;
  game_time = INT32_MIN;
  my.b_time = INT32_MAX;
  command = "←↓";
  EXPECT_EQ(BuildStatusTexts(),
            (StatusTexts{"104回", "-5回", "-5level", "-2147483648秒", "2147483647秒", "←↓"}));
}

TEST_F(Status, GameClockCountsSecondsAndWrapsAtTheTop) {
  Timer2Timer();
  Timer2Timer();
  EXPECT_EQ(game_time, 2);
  game_time = INT32_MAX;
  Timer2Timer();
  EXPECT_EQ(game_time, INT32_MIN);
}

TEST_F(Status, ResetSetsOnlyClearCountLevelAndBestTime) {
  my.text1 = "a";
  my.kidou = 77;
  my.lv = 3;
  my.extra = 12;
  my.b_time = 40;
  my.text4 = "d";
  my.table[512] = 9;
  tmy expected = my;
  expected.kidou = 0;
  expected.lv = 0;
  expected.b_time = 9999;
  BitBtn1Click();
  EXPECT_EQ(my, expected);
}

TEST_F(Status, RaisingButtonsAddWithoutBoundAndWrapAtTheTop) {
  struct Case {
    const char* what;
    void (*press)();
    int32_t* value;
    int32_t before, after;
  };
  const Case cases[] = {
      {"level", BitBtn2Click, &my.lv, -1, 0},
      {"level at the top", BitBtn2Click, &my.lv, INT32_MAX, INT32_MIN},
      {"clear count past the cap", BitBtn3Click, &my.kidou, 999, 1000},
      {"clear count at the top", BitBtn3Click, &my.kidou, INT32_MAX, INT32_MIN},
      {"short cut", Button1Click, &dig_count, 1, 99},
      {"short cut near the top", Button1Click, &dig_count, INT32_MAX - 10, INT32_MIN + 87},
  };
  for (const Case& c : cases) {
    ResetGameState();
    *c.value = c.before;
    c.press();
    EXPECT_EQ(*c.value, c.after) << c.what;
  }
}

}  // namespace
