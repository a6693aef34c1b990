// The clear: its count, the hints, the result message and the best time.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game.h"
#include "game_clear.h"
#include "play_modes.h"
#include "recording_window.h"

namespace {

using Log = std::vector<std::string>;

// kGreeting begins the result message of every clear; the hint strings are the ones ClearHint
// returns for counts 5, 10, 15 and 23.
const std::string kGreeting = "オカエリナサイ";
const std::string kHint5 = "５回クリアしました\rコマンドモードウィンドウの出現方法：リターンキーを押す";
const std::string kHint10 = "１０回クリアしました\rタイムモードが追加されました";
const std::string kHint15 = "１５回クリアしました\rコマンド・ミラーモード：←→←→←→←→OK";
const std::string kHint23 =
    "２３回クリアしました\rおめでとうございます。これ以上のヒントメッセージはありません。";

// The clear time and the best time that are added to the greeting, as the cases show, once the
// count after the clear is 10 or more.
std::string Times(const std::string& clear, const std::string& best) {
  return "\r\rクリアタイム：" + clear + "秒\r（最高記録：" + best + "秒）";
}
const std::string kNewRecord = "\r\r＜新記録達成しました＞";

// clear_count, clock_seconds and best_time are set before Clear runs; messages lists, in order,
// the texts Clear must show; the _after fields are what the record must hold afterwards.
struct ClearCase {
  const char* what;
  int32_t clear_count, clock_seconds, best_time;
  Log messages;
  int32_t clear_count_after, best_time_after;
};

class Clear : public ::testing::Test {
 protected:
  Game game;
  RecordingWindow window;
};

TEST_F(Clear, CountsStopsTheClockAndShowsHintAndResult) {
  // Rules the cases pin down: the count rises by one and is capped at 999 (anything above, even
  // INT32_MAX, becomes 999), and negative counts rise too (-5 to -4). The hint follows the raised
  // count (4 to 5 gives kHint5) and comes as its own message before the result. Only a clock
  // strictly below the best time replaces it, so 42 against 42 is no record, and -7 against -2 is
  // one.
  const std::vector<ClearCase> cases = {
      {"first clear", 0, 50, 9999, {kGreeting}, 1, 9999},
      {"fifth clear", 4, 50, 9999, {kHint5, kGreeting}, 5, 9999},
      {"below ten never compares", 8, 1, 9999, {kGreeting}, 9, 9999},
      {"tenth clear beats 9999", 9, 42, 9999,
       {kHint10, kGreeting + Times("42", "9999") + kNewRecord}, 10, 42},
      {"equal time is no record", 11, 42, 42, {kGreeting + Times("42", "42")}, 12, 42},
      {"slower time is no record", 11, 43, 42, {kGreeting + Times("43", "42")}, 12, 42},
      {"best time 0 is never beaten", 14, 30, 0, {kHint15, kGreeting + Times("30", "0")}, 15, 0},
      {"last hint", 22, 30, 20, {kHint23, kGreeting + Times("30", "20")}, 23, 20},
      {"no hint from 24", 23, 10, 20, {kGreeting + Times("10", "20") + kNewRecord}, 24, 10},
      {"998 reaches the cap", 998, 10, 20, {kGreeting + Times("10", "20") + kNewRecord}, 999, 10},
      {"999 stays", 999, 30, 20, {kGreeting + Times("30", "20")}, 999, 20},
      {"above the cap comes down", 1500, 30, 20, {kGreeting + Times("30", "20")}, 999, 20},
      {"the very top comes down too", INT32_MAX, 30, 20, {kGreeting + Times("30", "20")}, 999, 20},
      {"negative count: no hint, no times", -5, 1, 9999, {kGreeting}, -4, 9999},
      {"negative times keep their sign", 50, -7, -2, {kGreeting + Times("-7", "-2") + kNewRecord}, 51, -7},
  };
  // One Game serves all cases, so each case overwrites the three values it reads and clears the
  // log.
  for (const ClearCase& c : cases) {
    game.record.clear_count = c.clear_count;
    game.record.best_time = c.best_time;
    game.clock_seconds = c.clock_seconds;
    window.log.clear();
    game.Clear(window);
    Log expected = {"clock off"};
    for (const std::string& m : c.messages) expected.push_back("message " + m);
    EXPECT_EQ(window.log, expected) << c.what;
    EXPECT_EQ(game.record.clear_count, c.clear_count_after) << c.what;
    EXPECT_EQ(game.record.best_time, c.best_time_after) << c.what;
    EXPECT_EQ(game.clock_seconds, c.clock_seconds) << c.what;
  }
}

TEST_F(Clear, HintsComeAtFiveTenAndFifteenToTwentyThreeNamingTheirCount) {
  const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // Counts run from -1 to 1000 to cover both sides of every hint range and of the 999 cap.
  for (int32_t count = -1; count <= 1000; ++count) {
    const bool has_hint = count == 5 || count == 10 || (count >= 15 && count <= 23);
    const std::string_view hint = ClearHint(count);
    // An empty view means there is no hint.
    ASSERT_EQ(!hint.empty(), has_hint) << count;
    if (!has_hint) continue;
    // A tens digit is added only from 10 up; the counts that reach this line are at most 23, so
    // count / 10 is 1 or 2.
    std::string opener = count >= 10 ? digits[count / 10] : "";
    opener += digits[count % 10];
    opener += "回クリアしました\r";
    EXPECT_EQ(hint.substr(0, opener.size()), opener) << count;
  }
}

TEST_F(Clear, CommandHintsTeachTheCommandsThatSelectTheirModes) {
  // Each hint from 15 to 22 ends with an arrow command and "OK"; it must be
  // the command of the mode the hint names, so the hints and the command
  // table cannot drift apart.
  const struct {
    int32_t count;
    PlayMode mode;
  } hints[] = {
      {15, PlayMode::mirror}, {16, PlayMode::normal}, {17, PlayMode::another}, {18, PlayMode::maniac},
      {19, PlayMode::little}, {20, PlayMode::hidden}, {21, PlayMode::right},   {22, PlayMode::left},
  };
  for (const auto& h : hints) {
    // size_t(h.mode) indexes kPlayModes by the enum's value.
    const std::string tail = "：" + std::string(kPlayModes[size_t(h.mode)].command) + "OK";
    const std::string_view hint = ClearHint(h.count);
    // Checking the length first keeps the substr below in range.
    ASSERT_GE(hint.size(), tail.size()) << h.count;
    EXPECT_EQ(hint.substr(hint.size() - tail.size()), tail) << h.count;
  }
}

}  // namespace
