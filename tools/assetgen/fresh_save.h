#pragma once
// The save file a new installation starts with.
#include <string>

// dat/my.dat for a player who has never cleared a game: 521 lines ended by
// CR LF (text1, clear count, level, extra, best time, text2, text3, text4, then the 513
// table values), all empty or 0 except the best time, 9999.
std::string FreshSaveBytes();
