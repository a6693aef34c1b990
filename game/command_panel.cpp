#include "command_panel.h"

#include <stdexcept>
#include <string>

#include "command_table.h"
#include "state.h"

void b1Click(FormPort& port) {
  port.SetPanelVisible(true);
  port.SetCommandEcho("");
  command.clear();
}

void ArrowMouseDown(FormPort& port, std::string_view arrow) {
  if (arrow != kArrowLeft && arrow != kArrowUp && arrow != kArrowDown && arrow != kArrowRight)
    throw std::invalid_argument("not an arrow of the command panel: \"" + std::string(arrow) + "\"");
  port.PlayWave("3.wav");
  command += arrow;
}

void Label11MouseDown(FormPort& port) {
  port.PlayWave("3.wav");
  port.SetPanelVisible(false);
  // Every row is tested on its own against the same entry; the commands all
  // differ, so at most one matches.
  for (const CommandRow& row : kCommandTable) {
    if (command != row.command()) continue;
    port.PlayWave("4.wav");
    mode = row.mode;
    // Reloaded every time, so copies never add up.
    port.LoadPeekPicture("\\cg\\p.bmp");
    if (row.peek_copy) ApplyCopy(port.PeekBitmap(), *row.peek_copy);
    port.LoadMainPicture("\\cg\\change.bmp");
    // The change picture must be on screen before the message box opens.
    port.RepaintNow();
    port.ShowMessage(std::string(row.announcement()));
  }
  command.clear();
}

void cgMouseDown(FormPort& port) { port.SetPeekVisible(true); }

void cgMouseUp(FormPort& port) { port.SetPeekVisible(false); }
