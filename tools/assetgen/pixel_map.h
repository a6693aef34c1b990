#pragma once
// Pictures drawn as text: a palette gives each key character a colour, and a
// map spells the picture row by row, one key per pixel.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Lines "<key> <red> <green> <blue> [name]", channels 0..255. A key is one
// printable ASCII character other than '#' and space.
class Palette {
 public:
  static Palette Parse(std::string_view text, const std::string& source);

  std::optional<Rgb> Find(char key) const;
  size_t size() const { return count_; }

 private:
  std::array<std::optional<Rgb>, 128> colors_{};
  size_t count_ = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top
  Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Exactly height rows of exactly width keys; lines starting with '#' and blank
// lines are comments. Every key must be in the palette.
Image ParsePixelMap(std::string_view text, const Palette& palette, const std::string& source, int width, int height);
