#pragma once
// What the game logic needs of the main window. The real window implements it
// with its widgets; tests implement it with a recorder, so the order of every
// step can be checked.
#include <string>
#include <string_view>

#include "bitmap.h"

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Picture files are named by a literal such as "\\cg\\1.bmp", joined to the
  // game's folder. Loading replaces the picture's bitmap; on failure it throws
  // and leaves the bitmap as it was.
  virtual void LoadMainPicture(std::string_view literal) = 0;
  virtual void LoadPeekPicture(std::string_view literal) = 0;
  virtual Bitmap& MainBitmap() = 0;
  virtual Bitmap& PeekBitmap() = 0;

  virtual void SetPeekVisible(bool visible) = 0;
  virtual void SetCommandPanelVisible(bool visible) = 0;
  virtual void ShowCommandEntry(const std::string& text) = 0;
  // Back to the hidden button that takes Return and Space.
  virtual void FocusHiddenButton() = 0;
  virtual void SetGameClockRunning(bool running) = 0;

  virtual void PlaySound(const std::string& name) = 0;  // never throws
  virtual void RepaintNow() = 0;   // paint what is pending before returning
  virtual void SleepMs(int ms) = 0;  // blocking; nothing else runs meanwhile
  virtual void ShowMessage(const std::string& text) = 0;  // modal, '\r' starts a line
  virtual void CloseWindow() = 0;  // runs the close (save, farewell, end)
};
