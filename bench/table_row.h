#pragma once
// One line of the benchmark table, in markdown:
//   | figure | measured | reference | ratio | target | met? |
// scripts/bench.sh gathers these lines from every benchmark program; anything
// else a program prints is detail for the reader of its own output.
#include <cstdarg>
#include <cstdio>
#include <string>

inline std::string Fmt(const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

// met: "yes", "no", or "—" where the figure has no target.
inline void PrintRow(const std::string& figure, const std::string& measured, const std::string& reference,
                     const std::string& ratio, const std::string& target, const std::string& met) {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", figure.c_str(), measured.c_str(), reference.c_str(),
              ratio.c_str(), target.c_str(), met.c_str());
  std::fflush(stdout);
}

inline const char* Met(bool ok) { return ok ? "yes" : "**no**"; }
