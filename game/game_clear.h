#pragma once
// The clear of a game at the hundredth dig: count it, stop the game clock,
// teach a command at certain clear counts, and show the result with the best
// time.
#include <cstdint>
#include <string>
#include <string_view>

#include "form_port.h"

// The hint shown at clear count kidou, or an empty view when there is none.
std::string_view ClearHint(int32_t kidou);

// Counts the clear in my.kidou (held at 999), stops Timer2, shows the hint if
// any, then the result; a better time from the tenth clear on goes to
// my.b_time. Returns after the last message has been closed.
void GameClear(FormPort& port);
