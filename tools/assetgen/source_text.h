#pragma once
// Reading the hand-written asset sources: lines, words, numbers, and errors
// that point at the line to fix.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A mistake in a source file. what() reads "name:line: message" (or
// "name: message" when no single line is at fault).
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& source, int line, const std::string& message);
};

struct SourceLine {
  int number;        // 1-based
  std::string text;  // without the line end ("\n" or "\r\n")
};

// Every line of text. A final line end does not start another line.
std::vector<SourceLine> SplitLines(std::string_view text);

// Lines that carry content: comment lines (first non-blank character '#') and
// blank lines are dropped; a '#' later in a line starts a comment only where
// strip_comments is set.
std::vector<SourceLine> ContentLines(std::string_view text, bool strip_comments);

// Words separated by spaces or tabs.
std::vector<std::string> SplitWords(const std::string& line);

// A finite decimal number such as "0.25" or "440"; anything else throws.
double ParseNumber(const std::string& word, const std::string& source, int line, const std::string& what);
