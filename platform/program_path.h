#pragma once
// Every file of the game is named by the folder of the running executable
// joined with a literal written the old way, "\cg\1.bmp" or "\dat\my.dat".
// The literal's separators become this system's; the doubled separator that
// the old joining produced means nothing here.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

// The folder that holds the running executable.
inline std::filesystem::path ProgramDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

inline std::filesystem::path ProgramFile(const std::filesystem::path& dir, std::string_view literal) {
  std::filesystem::path p = dir;
  std::string part;
  for (char c : literal) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) p /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) p /= part;
  return p;
}
