/*
 * Globals for one run plus the saved record; ResetGameState restores their starting values.
 */
#include "state.h"

int32_t dig_count = 0;
int32_t game_time = 0;
uint8_t mode = Mode::normal;
std::string command;
tmy my;

void ResetGameState() {
  dig_count = 0;
  game_time = 0;
  mode = Mode::normal;
  command.clear();
  my = tmy{};
}
