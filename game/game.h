#pragma once
// One game: what this run of the program counts, and the record that survives
// from run to run. The window owns one Game and hands it, with itself as the
// GameWindow, each thing the player does; nothing of the game lives anywhere
// else, so a test starts a new game by building a new Game.
#include <cstdint>
#include <string>
#include <string_view>

#include "game_window.h"
#include "play_modes.h"
#include "saved_record.h"
#include "status.h"

class Game {
 public:
  // The run.
  int32_t digs = 0;           // since the program started
  int32_t clock_seconds = 0;  // counted by the game clock since the first dig
  PlayMode mode = PlayMode::normal;
  std::string command_entry;  // arrows entered on the command panel (UTF-8)
  // Loaded from the save file at start and written back at every close.
  SavedRecord record;

  // One press of the dig button: count, sound, the stage's pictures drawn in
  // the current mode, and the milestones (game clock, stage sounds, the
  // clear). Runs the whole dig before returning. A picture that cannot be
  // loaded ends the dig at that point with the load's error; the count and
  // the dig sound already given stay.
  void Dig(GameWindow& window);

  // Return or Space on the hidden button: shows the panel with an empty entry.
  void OpenCommandPanel(GameWindow& window);
  // A press on one of the four arrow keys of the panel; arrow is the key's own
  // caption, one of kArrowLeft, kArrowUp, kArrowDown, kArrowRight. Any other
  // text is a programming error: std::invalid_argument, and nothing happens.
  void PressArrow(GameWindow& window, std::string_view arrow);
  // A press on OK: hides the panel and selects the mode whose command equals
  // the entry, if any. The entry is emptied at the end; a picture that fails
  // to load ends it with its error before that, with the mode already set.
  void ConfirmCommand(GameWindow& window);

  // Pressing and releasing a mouse button on the main picture: the peek.
  void PressPicture(GameWindow& window);
  void ReleasePicture(GameWindow& window);

  // One tick of the game clock: one more second.
  void TickClock();

  // The maintenance buttons. The counters have no upper bound of their own
  // and wrap at the top (see WrappingAdd); the clear count is capped by the
  // next clear.
  void ResetRecords();  // 初期化: clear count and level to 0, the best time to its start
  void LevelUp();       // レベルｕｐ: one level more
  void AddClear();      // クリア回数: one clear more
  void ShortCut();      // short cut: a jump of digs towards the clear

  // What the status column shows for the game as it stands.
  StatusTexts Status() const;

  // The clear: counts it in the record (up to a cap), stops the game clock,
  // shows the hint if any, then the result; from a certain clear count on the
  // result shows the time, and a better time becomes the best time. Returns
  // after the last message has been closed.
  void Clear(GameWindow& window);
};
