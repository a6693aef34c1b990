#include "game_clear.h"

#include <array>
#include <utility>

#include "state.h"

namespace {

constexpr int32_t kMaxClears = 999;
constexpr int32_t kTimesFromClear = 10;

const std::array<std::pair<int32_t, std::string_view>, 11> kHints{{
    {5, "５回クリアしました\rコマンドモードウィンドウの出現方法：リターンキーを押す"},
    {10, "１０回クリアしました\rタイムモードが追加されました"},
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

std::string_view ClearHint(int32_t kidou) {
  for (const auto& [count, text] : kHints)
    if (count == kidou) return text;
  return {};
}

void GameClear(FormPort& port) {
  // Counting and capping in one step: a count already at the cap or beyond
  // (the maintenance button raises it without bound) comes out as 999. Adding
  // first would wrap a count of 2147483647 round to a negative one and lose
  // every clear the player had.
  my.kidou = my.kidou >= kMaxClears ? kMaxClears : my.kidou + 1;
  port.SetTimer2Enabled(false);

  if (const std::string_view hint = ClearHint(my.kidou); !hint.empty())
    port.ShowMessage(std::string(hint));

  std::string result;
  if (my.kidou >= kTimesFromClear) {
    result += "\r\rクリアタイム：";
    result += std::to_string(game_time);
    result += "秒";
    result += "\r";
    result += "（最高記録：";
    result += std::to_string(my.b_time);
    result += "秒）";
    if (game_time < my.b_time) {
      result += "\r\r＜新記録達成しました＞";
      my.b_time = game_time;
    }
  }
  port.ShowMessage("オカエリナサイ" + result);
}
