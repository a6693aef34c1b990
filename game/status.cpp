#include "status.h"

#include "state.h"
#include "wrapping.h"

StatusTexts BuildStatusTexts() {
  return {
      std::to_string(dig_count) + "回",
      std::to_string(my.kidou) + "回",
      std::to_string(my.lv) + "level",
      std::to_string(game_time) + "秒",
      std::to_string(my.b_time) + "秒",
      command,
  };
}

// The counters have no upper bound of their own and wrap at the top (see
// WrappingAdd); the clear count is capped by the next clear.
void Timer2Timer() { game_time = WrappingAdd(game_time, 1); }

void BitBtn1Click() {
  my.kidou = 0;
  my.lv = 0;
  my.b_time = 9999;
}

void BitBtn2Click() { my.lv = WrappingAdd(my.lv, 1); }

void BitBtn3Click() { my.kidou = WrappingAdd(my.kidou, 1); }

void Button1Click() { dig_count = WrappingAdd(dig_count, 98); }
