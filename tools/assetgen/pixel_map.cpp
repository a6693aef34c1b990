/*
 * Parses palette and pixel-map text into colours and an Image, reporting each bad line as a
 * SourceError that names the source and the line. Palette::Parse fills a 128-slot table indexed by
 * the key's character code. ParsePixelMap then looks up each map character through Find and
 * appends its colour, row by row from the top.
 */
#include "pixel_map.h"

#include "source_text.h"

Palette Palette::Parse(std::string_view text, const std::string& source) {
  Palette palette;
  // With comments not stripped, a '#' inside a line stays, but ContentLines still skips lines
  // whose first non-blank is '#'. Words after the blue channel, such as the name, are ignored.
  for (const SourceLine& line : ContentLines(text, /*strip_comments=*/false)) {
    std::vector<std::string> words = SplitWords(line.text);
    if (words.size() < 4)
      throw SourceError(source, line.number, "expected \"<key> <red> <green> <blue> [name]\"");
    const std::string& key = words[0];
    // Keys are limited to codes 33 to 126, so colors_ is always indexed in range. Bytes of 128 and
    // up are negative for a signed char and fail the first test.
    if (key.size() != 1 || key[0] <= ' ' || key[0] > '~' || key[0] == '#')
      throw SourceError(source, line.number,
                        "key \"" + key + "\" must be one printable character other than '#'");
    if (palette.colors_[size_t(key[0])])
      throw SourceError(source, line.number, "key '" + key + "' is defined twice");
    uint8_t channel[3];
    static const char* const kChannelName[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
      double v = ParseNumber(words[1 + i], source, line.number, kChannelName[i]);
      // "256" and "12.5" are rejected; "255.0" is accepted as 255.
      if (v < 0 || v > 255 || v != static_cast<int>(v))
        throw SourceError(source, line.number, std::string(kChannelName[i]) + " must be a whole number from 0 to 255");
      channel[i] = static_cast<uint8_t>(v);
    }
    palette.colors_[size_t(key[0])] = Rgb{channel[0], channel[1], channel[2]};
    ++palette.count_;
  }
  if (palette.count_ == 0) throw SourceError(source, 0, "the palette defines no colour");
  return palette;
}

std::optional<Rgb> Palette::Find(char key) const {
  unsigned char k = static_cast<unsigned char>(key);
  // Codes 128 to 255 have no slot and find no colour.
  if (k >= colors_.size()) return std::nullopt;
  return colors_[k];
}

Image ParsePixelMap(std::string_view text, const Palette& palette, const std::string& source, int width, int height) {
  Image image{width, height, {}};
  image.pixels.reserve(size_t(width) * height);
  int rows = 0;
  for (const SourceLine& line : ContentLines(text, /*strip_comments=*/false)) {
    // Counting before the check means the first surplus row is reported with its own line number.
    if (++rows > height)
      throw SourceError(source, line.number, "more than " + std::to_string(height) + " rows");
    if (int(line.text.size()) != width)
      throw SourceError(source, line.number,
                        "row has " + std::to_string(line.text.size()) + " pixels, not " + std::to_string(width));
    for (size_t x = 0; x < line.text.size(); ++x) {
      std::optional<Rgb> color = palette.Find(line.text[x]);
      if (!color)
        throw SourceError(source, line.number,
                          "column " + std::to_string(x + 1) + ": key '" + line.text.substr(x, 1) +
                              "' is not in the palette");
      image.pixels.push_back(*color);
    }
  }
  // Too few rows are reported against the whole file, without a line number.
  if (rows != height)
    throw SourceError(source, 0, "has " + std::to_string(rows) + " rows, not " + std::to_string(height));
  return image;
}
