#pragma once
// The record that survives from run to run in the save file.
#include <array>
#include <cstdint>
#include <string>

// Texts of the record are raw bytes as they stand in the save file (Shift-JIS
// on the system the file came from); nothing here ever re-encodes them. The
// fields without a known use are carried through unchanged.
struct SavedRecord {
  std::string text1;
  int32_t clear_count = 0;
  int32_t level = 0;
  int32_t extra = 0;
  int32_t best_time = 0;  // seconds
  std::string text2;
  std::string text3;
  std::string text4;
  std::array<uint8_t, 513> table{};

  bool operator==(const SavedRecord&) const = default;
};
