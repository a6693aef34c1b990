#pragma once
// The status column's texts, the game clock's tick and the four maintenance
// buttons.
#include <string>

// What each value label of the status column shows, and the command echo.
struct StatusTexts {
  std::string dig_count;  // mogu_l
  std::string kidou;      // kidou_l
  std::string lv;         // lv_l
  std::string game_time;  // time_l
  std::string b_time;     // b_time_l
  std::string command;    // com_l

  bool operator==(const StatusTexts&) const = default;
};

// The texts for the game state as it stands.
StatusTexts BuildStatusTexts();

// One tick of Timer2: one more second of game time.
void Timer2Timer();

void BitBtn1Click();  // 初期化: clear count 0, level 0, best time 9999
void BitBtn2Click();  // レベルｕｐ: level + 1
void BitBtn3Click();  // クリア回数: clear count + 1
void Button1Click();  // short cut: dig count + 98
