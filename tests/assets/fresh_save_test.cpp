// The save file a new installation gets, and the rule that a player's save
// is never replaced by it.
#include <gtest/gtest.h>

#include <fstream>

#include "asset_files.h"
#include "save_file.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// A path supplied by the build through the MOGU_FRESH_SAVE macro.
const fs::path kFreshSave = MOGU_FRESH_SAVE;

// Splits on CR LF pairs only: a lone CR or LF stays inside its line, where the test below rejects
// it, and any bytes after the last CR LF fail the expectation.
std::vector<std::string> CrlfLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += char(bytes[i]);
    }
  }
  EXPECT_TRUE(line.empty()) << "text after the last CR LF: " << line;
  return lines;
}

TEST(FreshSave, IsANewPlayersRecord) {
  std::vector<std::string> lines = CrlfLines(ReadBytes(kFreshSave));
  // Eight header lines followed by 513 table lines.
  ASSERT_EQ(lines.size(), 521u);
  EXPECT_EQ(lines[0], "");      // text1
  EXPECT_EQ(lines[1], "0");     // clear count
  EXPECT_EQ(lines[2], "0");     // level
  EXPECT_EQ(lines[3], "0");     // extra
  EXPECT_EQ(lines[4], "9999");  // best time: any real clear time beats it
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
  // i + 1 in the message gives the one-based line number.
  for (size_t i = 8; i < lines.size(); ++i) EXPECT_EQ(lines[i], "0") << "table line " << i + 1;
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST(FreshSave, LoadsInTheGameWithoutErrorAndSavesBackUnchanged) {
  SavedRecord loaded;
  // Starts from non-default values, so the equality below proves the reader overwrote every field.
  loaded.best_time = -1;
  loaded.table.fill(7);
  ASSERT_NO_THROW(ReadSaveFile(kFreshSave, loaded));
  SavedRecord fresh;  // all empty or 0 ...
  fresh.best_time = 9999;  // ... but the best time
  EXPECT_EQ(loaded, fresh);
  std::vector<uint8_t> bytes = ReadBytes(kFreshSave);
  // Formatting the record that was read must reproduce the file byte for byte.
  EXPECT_EQ(FormatSaveFile(loaded), std::string(bytes.begin(), bytes.end()));
}

class PlaceFreshSave : public ::testing::Test {
 protected:
  // Runs the save-placing CMake script in script mode, passing SRC and DST as -D variables; its
  // output is discarded and only the exit status is returned.
  int Place(const fs::path& dst, const fs::path& src = kFreshSave) {
    return RunShell(Quote(MOGU_CMAKE) + " -DSRC=" + Quote(src) + " -DDST=" + Quote(dst) + " -P " +
               Quote(MOGU_SAVE_SCRIPT) + " > /dev/null 2>&1");
  }
  TempDir dir_;
};

TEST_F(PlaceFreshSave, CreatesTheSaveAndItsFolderWhenAbsent) {
  fs::path dst = dir_.path() / "dat" / "my.dat";
  ASSERT_EQ(Place(dst), 0);
  EXPECT_EQ(ReadBytes(dst), ReadBytes(kFreshSave));
}

TEST_F(PlaceFreshSave, NeverReplacesAnExistingSave) {
  fs::path dst = dir_.path() / "dat" / "my.dat";
  ASSERT_EQ(Place(dst), 0);
  {
    std::ofstream played(dst, std::ios::binary | std::ios::trunc);
    // Any content that differs from the fresh file stands for a player's save.
    played << "\r\n42\r\n3\r\n0\r\n118\r\n";
  }
  std::vector<uint8_t> players = ReadBytes(dst);
  ASSERT_EQ(Place(dst), 0);
  EXPECT_EQ(ReadBytes(dst), players);

  // an empty file is still the player's file
  { std::ofstream emptied(dst, std::ios::binary | std::ios::trunc); }
  ASSERT_EQ(Place(dst), 0);
  // Whether the file exists, not what it holds, decides that it is left alone.
  EXPECT_EQ(fs::file_size(dst), 0u);
}

TEST_F(PlaceFreshSave, FailsLoudlyWithoutAFreshSave) {
  fs::path dst = dir_.path() / "dat" / "my.dat";
  EXPECT_NE(Place(dst, dir_.path() / "missing.dat"), 0);
  // A failed run must not leave a partial save at the destination.
  EXPECT_FALSE(fs::exists(dst));
}

}  // namespace
}  // namespace assets_test
