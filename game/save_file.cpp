#include "save_file.h"

#include <cstdio>

#include <cstdint>
#include <optional>
#include <string_view>

#include "errors.h"
#include "save_file_io.h"

namespace fs = std::filesystem;

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfFile = '\x1A';  // ends the file's text wherever it stands
constexpr std::size_t kMaxNumberBytes = 32;

// "0012", "+5", "-2147483648", "$FFFFFFFF" (hex digits are a 32-bit pattern).
std::optional<int32_t> ParseNumber(std::string_view token) {
  if (token.empty()) return std::nullopt;
  if (token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : token) {
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(digit);
      if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  bool negative = false;
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
  int64_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Reads the fields of the save in the way of a text file read line by line:
// after each field the rest of its line is passed over.
class SaveFileReader {
 public:
  explicit SaveFileReader(std::string_view bytes) : rest_(bytes.substr(0, bytes.find(kEndOfFile))) {}

  // Up to the next CR, which is not part of it; a lone LF is.
  std::string Text() {
    std::string text(rest_.substr(0, rest_.find(kCr)));
    rest_.remove_prefix(text.size());
    SkipLine();
    return text;
  }

  // Passes over every byte up to space, line ends included; the end of the
  // file there reads as 0. The number is the run of bytes above space after
  // it. Sets field only for a good number; false for a bad one.
  //
  // A text-file reader takes at most 32 bytes of the run and converts them.
  // A longer run is refused here as a whole: the only longer runs whose first
  // 32 bytes would still convert are padded with zeros or signs, and cutting
  // them ("000...0001" of 40 bytes read as 0) would load a wrong value without
  // a word. Digits beyond 32 overflow in either reading, so 40 digits stop the
  // load either way. The save never writes more than 11 bytes.
  bool Number(int32_t& field) {
    std::size_t start = 0;
    while (start < rest_.size() && static_cast<unsigned char>(rest_[start]) <= ' ') ++start;
    rest_.remove_prefix(start);
    if (rest_.empty()) {
      field = 0;
      return true;
    }
    std::size_t length = 0;
    while (length < rest_.size() && static_cast<unsigned char>(rest_[length]) > ' ') ++length;
    if (length > kMaxNumberBytes) return false;
    std::optional<int32_t> value = ParseNumber(rest_.substr(0, length));
    if (!value) return false;
    field = *value;
    rest_.remove_prefix(length);
    SkipLine();
    return true;
  }

 private:
  // Up to and including the next CR and one LF straight after it.
  void SkipLine() {
    std::size_t cr = rest_.find(kCr);
    if (cr == std::string_view::npos) {
      rest_ = {};
      return;
    }
    rest_.remove_prefix(cr + 1);
    if (!rest_.empty() && rest_.front() == kLf) rest_.remove_prefix(1);
  }

  std::string_view rest_;
};

// Keeps an unreadable save before the next save replaces it; best effort.
void KeepUnreadable(const fs::path& file, std::string_view bytes) {
  try {
    save_file_io::Replace(SaveFileBackupPath(file), bytes);
  } catch (const std::exception&) {
  }
}

// A file the load refused is moved, not copied: it may be gigabytes, or a
// pipe or a device, whose name alone is moved and which keeps working for
// whoever uses it. The next save then writes a normal file in its place
// instead of writing through a link into the device. Best effort, as above.
void MoveAside(const fs::path& file) { std::rename(file.c_str(), SaveFileBackupPath(file).c_str()); }

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kCr;
  out += kLf;
}

}  // namespace

fs::path SaveFileBackupPath(const fs::path& file) {
  fs::path backup = file;
  backup += ".bak";
  return backup;
}

void ReadSaveFile(const fs::path& file, SavedRecord& rec) {
  std::string bytes;
  try {
    bytes = save_file_io::ReadAll(file, kMaxSaveBytes);
  } catch (const save_file_io::RefusedFile&) {
    MoveAside(file);
    throw;
  }
  SaveFileReader in(bytes);
  auto number = [&](int32_t& field) {
    if (in.Number(field)) return;
    KeepUnreadable(file, bytes);
    throw EInOutError(106, "入力値が数値ではありません");
  };

  rec.text1 = in.Text();
  number(rec.clear_count);
  number(rec.level);
  number(rec.extra);
  number(rec.best_time);
  rec.text2 = in.Text();
  rec.text3 = in.Text();
  rec.text4 = in.Text();
  for (uint8_t& value : rec.table) {
    int32_t read = value;
    number(read);
    value = static_cast<uint8_t>(read);  // the low 8 bits: 300 -> 44, -1 -> 255
  }
}

void WriteSaveFile(const fs::path& file, const SavedRecord& rec) { save_file_io::Replace(file, FormatSaveFile(rec)); }

std::string FormatSaveFile(const SavedRecord& rec) {
  std::string out;
  out.reserve(rec.text1.size() + rec.text2.size() + rec.text3.size() + rec.text4.size() + 521 * 5);
  AppendLine(out, rec.text1);
  AppendLine(out, std::to_string(rec.clear_count));
  AppendLine(out, std::to_string(rec.level));
  AppendLine(out, std::to_string(rec.extra));
  AppendLine(out, std::to_string(rec.best_time));
  AppendLine(out, rec.text2);
  AppendLine(out, rec.text3);
  AppendLine(out, rec.text4);
  for (uint8_t value : rec.table) AppendLine(out, std::to_string(value));
  return out;
}
