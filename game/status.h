#pragma once
// What each value label of the status column shows, and the command entry.
#include <string>

struct StatusTexts {
  std::string digs;
  std::string clear_count;
  std::string level;
  std::string clock;
  std::string best_time;
  std::string command_entry;

  bool operator==(const StatusTexts&) const = default;
};
