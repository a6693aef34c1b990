/*
 * Splits source text into numbered lines, drops blank and comment lines, breaks lines into
 * blank-separated words and parses decimal numbers. Each failure becomes a SourceError reading
 * "source:line: message".
 */
#include "source_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

SourceError::SourceError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message) {}

// Numbers start at 1 and count every line, blank ones too, and a CR before each LF is dropped. A
// final newline adds no empty line, so "a\nb\n" gives two lines.
std::vector<SourceLine> SplitLines(std::string_view text) {
  std::vector<SourceLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({++number, std::move(line)});
    pos = end + 1;
  }
  return lines;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<SourceLine> ContentLines(std::string_view text, bool strip_comments) {
  std::vector<SourceLine> kept;
  for (SourceLine& line : SplitLines(text)) {
    if (strip_comments) {
      size_t hash = line.text.find('#');
      if (hash != std::string::npos) line.text.erase(hash);
    }
    size_t first = 0;
    while (first < line.text.size() && IsBlank(line.text[first])) ++first;
    // Skips lines that are all blanks or whose first non-blank is '#'. With stripping on, "x #
    // note" is kept as "x ".
    if (first == line.text.size() || line.text[first] == '#') continue;
    kept.push_back(std::move(line));
  }
  return kept;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    // The length test stops trailing blanks from adding an empty word.
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

double ParseNumber(const std::string& word, const std::string& source, int line, const std::string& what) {
  // strtod alone would take "0x10", "inf" or "nan"; the sources use plain decimals.
  bool plain = !word.empty();
  for (char c : word)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) plain = false;
  errno = 0;
  char* end = nullptr;
  double value = plain ? std::strtod(word.c_str(), &end) : 0.0;
  if (!plain || end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value))
    throw SourceError(source, line, what + " must be a decimal number, not \"" + word + "\"");
  return value;
}
