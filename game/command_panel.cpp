// The command panel: arrows entered with the mouse, confirmed with OK, select
// the play mode and prepare the peek picture shown while the main picture is
// held down.
#include <stdexcept>
#include <string>

#include "game.h"

void Game::OpenCommandPanel(GameWindow& window) {
  window.SetCommandPanelVisible(true);
  window.ShowCommandEntry("");
  command_entry.clear();
}

void Game::PressArrow(GameWindow& window, std::string_view arrow) {
  if (arrow != kArrowLeft && arrow != kArrowUp && arrow != kArrowDown && arrow != kArrowRight)
    throw std::invalid_argument("not an arrow of the command panel: \"" + std::string(arrow) + "\"");
  window.PlaySound("3.wav");
  command_entry += arrow;
}

void Game::ConfirmCommand(GameWindow& window) {
  window.PlaySound("3.wav");
  window.SetCommandPanelVisible(false);
  // The commands all differ, so at most one row matches.
  for (const PlayModeRow& row : kPlayModes) {
    if (command_entry != row.command) continue;
    window.PlaySound("4.wav");
    mode = row.mode;
    // Reloaded every time, so turns never add up.
    window.LoadPeekPicture("\\cg\\p.bmp");
    if (row.peek_turn) ApplyCopy(window.PeekBitmap(), *row.peek_turn);
    window.LoadMainPicture("\\cg\\change.bmp");
    // The change picture must be on screen before the message box opens.
    window.RepaintNow();
    window.ShowMessage(std::string(row.announcement));
  }
  command_entry.clear();
}

void Game::PressPicture(GameWindow& window) { window.SetPeekVisible(true); }

void Game::ReleasePicture(GameWindow& window) { window.SetPeekVisible(false); }
