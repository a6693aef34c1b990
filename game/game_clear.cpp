#include "game_clear.h"

#include <array>
#include <utility>

#include "game.h"

namespace {

constexpr int32_t kMaxClears = 999;
// From this clear on the result shows the clear time and keeps the best.
constexpr int32_t kTimesFromClear = 10;

const std::array<std::pair<int32_t, std::string_view>, 11> kHints{{
    {5, "５回クリアしました\rコマンドモードウィンドウの出現方法：リターンキーを押す"},
    {kTimesFromClear, "１０回クリアしました\rタイムモードが追加されました"},
    {15, "１５回クリアしました\rコマンド・ミラーモード：←→←→←→←→OK"},
    {16, "１６回クリアしました\rコマンドのキャンセル：↓↓↓↓OK"},
    {17, "１７回クリアしました\rコマンド・アナザーモード：↓↓↓←←→→OK"},
    {18, "１８回クリアしました\rコマンド・マニアックーモード：↓↓↓→↑↑←OK"},
    {19, "１９回クリアしました\rコマンド・リトルモード：←↓→↓←↓→↓↑OK"},
    {20, "２０回クリアしました\rコマンド・ヒドゥンモード：↑↓↑↓↑↓↑↓OK"},
    {21, "２１回クリアしました\rコマンド・ライトモード：→→→→→→→→OK"},
    {22, "２２回クリアしました\rコマンド・レフトモード：←←←←←←←←OK"},
    {23, "２３回クリアしました\rおめでとうございます。これ以上のヒントメッセージはありません。"},
}};

}  // namespace

std::string_view ClearHint(int32_t clear_count) {
  for (const auto& [count, text] : kHints)
    if (count == clear_count) return text;
  return {};
}

void Game::Clear(GameWindow& window) {
  // Counting and capping in one step: a count already at the cap or beyond
  // (the maintenance button raises it without bound) comes out as the cap. Adding
  // first would wrap a count of 2147483647 round to a negative one and lose
  // every clear the player had.
  record.clear_count = record.clear_count >= kMaxClears ? kMaxClears : record.clear_count + 1;
  window.SetGameClockRunning(false);

  if (const std::string_view hint = ClearHint(record.clear_count); !hint.empty())
    window.ShowMessage(std::string(hint));

  std::string result;
  if (record.clear_count >= kTimesFromClear) {
    result += "\r\rクリアタイム：";
    result += std::to_string(clock_seconds);
    result += "秒";
    result += "\r";
    result += "（最高記録：";
    result += std::to_string(record.best_time);
    result += "秒）";
    if (clock_seconds < record.best_time) {
      result += "\r\r＜新記録達成しました＞";
      record.best_time = clock_seconds;
    }
  }
  window.ShowMessage("オカエリナサイ" + result);
}
