#pragma once
// What the game logic needs of the main window. The real window implements it
// with its widgets; tests implement it with a recorder, so the order of every
// step can be checked.
#include <string>
#include <string_view>

#include "bitmap.h"

class FormPort {
 public:
  virtual ~FormPort() = default;

  // Picture files are named by a literal such as "\\cg\\1.bmp", joined to the
  // program's folder. Loading replaces the control's bitmap; on failure it
  // throws and leaves the bitmap as it was.
  virtual void LoadMainPicture(std::string_view literal) = 0;  // cg
  virtual void LoadPeekPicture(std::string_view literal) = 0;  // cg2
  virtual Bitmap& MainBitmap() = 0;
  virtual Bitmap& PeekBitmap() = 0;

  virtual void SetPeekVisible(bool visible) = 0;   // cg2
  virtual void SetPanelVisible(bool visible) = 0;  // com_box
  virtual void SetCommandEcho(const std::string& text) = 0;  // com_l
  virtual void FocusB1() = 0;
  virtual void SetTimer2Enabled(bool enabled) = 0;

  virtual void PlayWave(const std::string& name) = 0;  // never throws
  virtual void RepaintNow() = 0;   // paint what is pending before returning
  virtual void SleepMs(int ms) = 0;  // blocking; nothing else runs meanwhile
  virtual void ShowMessage(const std::string& text) = 0;  // modal, '\r' starts a line
  virtual void CloseMain() = 0;  // runs the close (save, farewell, end)
};
