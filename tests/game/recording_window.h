#pragma once
// A stand-in for the main window that writes down every call the game logic
// makes, in order, as one short line each, and holds the two bitmaps with
// recognisable test pictures.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "game_window.h"

// A 32 by 32 picture whose every pixel has its own colour, none of them black:
// colour = id * 65536 + x * 256 + y + 1. Id 0 is the plain fixture of the
// drawing tests; the recorder gives each picture file an id of its own.
inline Bitmap TestPicture(int id = 0) {
  Bitmap b(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) b.set(x, y, Color(id) << 16 | Color(x) << 8 | Color(y + 1));
  return b;
}

// Where a colour of TestPicture came from, or {-1, -1} for black.
struct SourcePoint {
  int x, y;
  bool operator==(const SourcePoint&) const = default;
};
inline SourcePoint SourceOf(Color c) {
  if (c == 0) return {-1, -1};
  return {int(c >> 8 & 0xFF), int(c & 0xFF) - 1};
}

// The id the recorder gives a picture literal; 0 for a name it does not know.
inline int PictureId(std::string_view literal) {
  static const char* const names[] = {"\\cg\\1.bmp", "\\cg\\2.bmp", "\\cg\\3.bmp", "\\cg\\4.bmp",
                                      "\\cg\\5.bmp", "\\cg\\6.bmp", "\\cg\\7.bmp", "\\cg\\8.bmp",
                                      "\\cg\\end.bmp", "\\cg\\end2.bmp", "\\cg\\p.bmp",
                                      "\\cg\\change.bmp"};
  for (int i = 0; i < int(std::size(names)); ++i)
    if (literal == names[i]) return i + 1;
  return 0;
}
inline Bitmap PictureFile(std::string_view literal) { return TestPicture(PictureId(literal)); }

class RecordingWindow : public GameWindow {
 public:
  std::vector<std::string> log;
  Bitmap main = TestPicture(100);  // what the main picture holds before the first load
  Bitmap peek = TestPicture(101);
  std::vector<Bitmap> repainted;  // the main bitmap at each immediate repaint
  std::set<std::string, std::less<>> failing;  // pictures that fail to load
  std::function<void()> on_sleep;  // runs inside SleepMs

  // A load replaces the bitmap with the file's test picture; a failing or
  // unknown picture throws as a missing file does and leaves the bitmap alone.
  void LoadMainPicture(std::string_view literal) override { Load("load ", literal, main); }
  void LoadPeekPicture(std::string_view literal) override { Load("load peek ", literal, peek); }
  // The game logic reaches for a bitmap only to draw on it.
  Bitmap& MainBitmap() override {
    log.push_back("draw");
    return main;
  }
  Bitmap& PeekBitmap() override {
    log.push_back("draw peek");
    return peek;
  }

  void SetPeekVisible(bool v) override { log.push_back(v ? "peek shown" : "peek hidden"); }
  void SetCommandPanelVisible(bool v) override { log.push_back(v ? "panel shown" : "panel hidden"); }
  void ShowCommandEntry(const std::string& text) override { log.push_back("echo " + text); }
  void FocusHiddenButton() override { log.push_back("focus hidden button"); }
  void SetGameClockRunning(bool on) override { log.push_back(on ? "clock on" : "clock off"); }
  void PlaySound(const std::string& name) override { log.push_back("play " + name); }
  void RepaintNow() override {
    log.push_back("repaint");
    repainted.push_back(main);
  }
  void SleepMs(int ms) override {
    log.push_back("sleep " + std::to_string(ms));
    if (on_sleep) on_sleep();
  }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  void CloseWindow() override { log.push_back("close"); }

 private:
  void Load(const char* what, std::string_view literal, Bitmap& into) {
    log.push_back(what + std::string(literal));
    if (failing.count(literal) != 0 || PictureId(literal) == 0)
      throw EPictureError("cannot load " + std::string(literal));
    into = PictureFile(literal);
  }
};
