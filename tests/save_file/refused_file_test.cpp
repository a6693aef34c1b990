// A my.dat that is no save at all: far too big, or not a regular file. The
// load reads none of it, says what it is, moves it aside untouched, and the
// next save writes a normal file in its place.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "record_check.h"
#include "save_dir.h"
#include "save_file.h"

namespace save_test {
namespace {

struct RefusedCase {
  std::string name;
  // Puts the thing in my.dat's place.
  std::function<void(const fs::path& file)> make;
  const char* text;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusedCase> RefusedCases() {
  // Sparse: as big as it says, at no cost to the disk or the test's time.
  auto sized = [](std::uintmax_t size) {
    return [size](const fs::path& file) {
      Write(file, Lines({"t1", "5"}));
      fs::resize_file(file, size);
    };
  };
  return {
      {"OneByteOverTheLimit", sized(kMaxSaveBytes + 1), "ﾌｧｲﾙが大きすぎます (1048577 ﾊﾞｲﾄ、上限 1048576 ﾊﾞｲﾄ)"},
      {"EightGigabytes", sized(std::uintmax_t{8} << 30),
       "ﾌｧｲﾙが大きすぎます (8589934592 ﾊﾞｲﾄ、上限 1048576 ﾊﾞｲﾄ)"},
      {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "通常のﾌｧｲﾙではありません (ﾊﾟｲﾌﾟ)"},
      {"LinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "通常のﾌｧｲﾙではありません (ﾃﾞﾊﾞｲｽ)"},
  };
}

struct stat LStat(const fs::path& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

class Refused : public SaveDir, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, IsReportedMovedAsideAndReplacedByTheNextSave) {
  const RefusedCase& c = GetParam();
  c.make(file_);
  const struct stat before = LStat(file_);
  // A pipe with a writer that never closes it: reading it would wait forever.
  int writer = -1;
  if (S_ISFIFO(before.st_mode)) writer = ::open(file_.c_str(), O_RDWR | O_NONBLOCK);

  SavedRecord rec = Previous();
  try {
    ReadSaveFile(file_, rec);
    ADD_FAILURE() << "the load went through";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), c.text);
  }
  if (writer >= 0) ::close(writer);
  ExpectRecord(rec, Previous());

  // Moved, not copied: the same file, of the same size, under the new name.
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat.bak"});
  const struct stat kept = LStat(dir_ / "my.dat.bak");
  EXPECT_EQ(kept.st_ino, before.st_ino);
  EXPECT_EQ(kept.st_mode, before.st_mode);
  EXPECT_EQ(kept.st_size, before.st_size);

  WriteSaveFile(file_, rec);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
  EXPECT_EQ(Read(file_), FormatSaveFile(rec));
  EXPECT_EQ(LStat(dir_ / "my.dat.bak").st_ino, before.st_ino);
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(Files, Refused, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return info.param.name; });

// The limit itself is a save like any other, however it came to be that big.
TEST_F(SaveDir, FileOfExactlyTheLimitLoads) {
  SavedRecord written = Previous();
  written.text2 = std::string(kMaxSaveBytes - FormatSaveFile(written).size(), 'x') + written.text2;
  Write(file_, FormatSaveFile(written));
  ASSERT_EQ(fs::file_size(file_), kMaxSaveBytes);
  SavedRecord rec;
  ReadSaveFile(file_, rec);
  ExpectRecord(rec, written);
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});
}

// A link that points at a device, wherever it came from, is replaced itself:
// the save never takes the device's name.
TEST_F(SaveDir, SaveReplacesALinkToAPipeNotThePipe) {
  fs::create_directory(dir_ / "elsewhere");
  const fs::path pipe = dir_ / "elsewhere" / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_symlink(pipe, file_);
  WriteSaveFile(file_, Previous());
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
  EXPECT_EQ(Read(file_), FormatSaveFile(Previous()));
}

}  // namespace
}  // namespace save_test
