// What the player is told when the save file cannot be read or written, and
// that such a failure changes nothing: neither the record nor the files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "record_check.h"
#include "save_dir.h"
#include "save_file.h"

namespace save_test {
namespace {

const char* const kNoFile = "ﾌｧｲﾙが見つかりません";
const char* const kBadName = "不正なﾌｧｲﾙ名です";
const char* const kTooMany = "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます";
const char* const kDenied = "ﾌｧｲﾙへのｱｸｾｽが拒否されました";

enum class Op { load, save };

struct ErrorCase {
  std::string name;
  Op op;
  // Prepares the folder and gives the path the game would use.
  std::function<fs::path(const fs::path& dir)> prepare;
  int code;
  const char* text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

const std::string kOldSave = Lines({"old", "1", "2", "3", "4"});

std::vector<ErrorCase> ErrorCases() {
  auto make_dat = [](const fs::path& dir) { return dir / "my.dat"; };
  auto no_folder = [](const fs::path& dir) { return dir / "dat" / "my.dat"; };
  auto file_as_folder = [](const fs::path& dir) {
    Write(dir / "dat", "not a folder");
    return dir / "dat" / "my.dat";
  };
  auto folder_as_file = [](const fs::path& dir) {
    fs::create_directory(dir / "my.dat");
    return dir / "my.dat";
  };
  auto read_only = [](const fs::path& dir) {
    Write(dir / "my.dat", kOldSave);
    fs::permissions(dir / "my.dat", fs::perms(0444));
    return dir / "my.dat";
  };
  return {
      {"LoadMissingFile", Op::load, make_dat, 2, kNoFile},
      {"LoadMissingFolder", Op::load, no_folder, 3, kBadName},
      {"LoadFolderIsAFile", Op::load, file_as_folder, 3, kBadName},
      {"LoadFileIsAFolder", Op::load, folder_as_file, 5, kDenied},
      {"SaveMissingFolder", Op::save, no_folder, 3, kBadName},
      {"SaveFolderIsAFile", Op::save, file_as_folder, 3, kBadName},
      {"SaveFileIsAFolder", Op::save, folder_as_file, 5, kDenied},
      {"SaveReadOnlyFile", Op::save, read_only, 5, kDenied},
  };
}

class Failure : public SaveDir, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(Failure, TellsThePlayerAndChangesNothing) {
  const ErrorCase& c = GetParam();
  const fs::path file = c.prepare(dir_);
  const std::vector<std::string> names_before = Names();
  const std::string bytes_before = fs::is_regular_file(file) ? Read(file) : "";
  const unsigned mode_before = fs::exists(file) ? Mode(file) : 0;

  SavedRecord rec = Previous();
  SavedRecord saved;
  saved.text1 = "new";
  try {
    if (c.op == Op::load) ReadSaveFile(file, rec);
    else WriteSaveFile(file, saved);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.code(), c.code);
    EXPECT_STREQ(e.what(), c.text);
  }

  ExpectRecord(rec, Previous());
  EXPECT_EQ(Names(), names_before) << "a file was made or left behind";
  if (fs::is_regular_file(file)) {
    EXPECT_EQ(Read(file), bytes_before);
    EXPECT_EQ(Mode(file), mode_before);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Failure, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return info.param.name; });

// Lowers the number of files the process may open to the number it has open,
// for the life of the object.
class NoFreeFileSlot {
 public:
  NoFreeFileSlot() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int lowest_free = ::open("/dev/null", O_RDONLY);  // the system hands out the lowest
    ::close(lowest_free);
    rlimit tight = saved_;
    tight.rlim_cur = static_cast<rlim_t>(lowest_free);
    setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~NoFreeFileSlot() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(SaveDir, TooManyOpenFilesOnLoadAndSave) {
  Write(file_, kOldSave);
  SavedRecord rec = Previous();
  // Sanitizer runtimes open files of their own the first time they check an
  // object of a type, and when they report: so the error type is met once
  // before, and looked at only once files can be opened again.
  EInOutError(2, "").code();
  std::vector<std::exception_ptr> errors;
  {
    NoFreeFileSlot limit;
    for (Op op : {Op::load, Op::save}) {
      try {
        if (op == Op::load) ReadSaveFile(file_, rec);
        else WriteSaveFile(file_, SavedRecord{});
        errors.push_back(nullptr);
      } catch (...) {
        errors.push_back(std::current_exception());
      }
    }
  }
  for (const std::exception_ptr& error : errors) {
    try {
      if (error) std::rethrow_exception(error);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.code(), 4);
      EXPECT_STREQ(e.what(), kTooMany);
    }
  }
  ExpectRecord(rec, Previous());
  EXPECT_EQ(Read(file_), kOldSave);
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});
}

}  // namespace
}  // namespace save_test
