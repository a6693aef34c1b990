// How my.dat is written: its layout, and that no failure, wherever it strikes,
// costs the player the previous save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "errors.h"
#include "record_check.h"
#include "save_dir.h"
#include "save_file.h"
#include "save_file_io.h"

namespace save_test {
namespace {

using save_file_io::Step;

// A complete earlier save: eight head lines followed by the 513-line counting table, 521 lines in
// the same layout FormatSaveFile writes. Every failure test checks that my.dat still holds exactly
// these bytes.
const std::string kOldSave = Lines({"old save", "7", "8", "9", "10", "a", "b", "c"}) + CountingTable();

// Every field set here differs from kOldSave, including a negative level and the largest int32 as
// best_time, so a read-back shows that the whole new record was written. Each call builds an equal
// record, so results can be compared across calls.
SavedRecord NewRecord() {
  SavedRecord rec;
  rec.text1 = "new save";
  rec.clear_count = 999;
  rec.level = -3;
  rec.best_time = 2147483647;
  rec.table.fill(200);
  return rec;
}

// Head order is text1, clear_count, level, extra, best_time, then three more texts, then one table
// byte per line: 8 + 513 = 521 lines. A default record writes empty texts and zeros.
TEST(FormatSaveFile, FreshSaveIs521CrLfLines) {
  SavedRecord rec;
  rec.clear_count = 3;
  std::string expected = "\r\n3\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n";
  for (int i = 0; i < 513; ++i) expected += "0\r\n";
  EXPECT_EQ(FormatSaveFile(rec), expected);
}

// The int32 extremes come out with no padding and no plus sign. The last six bytes are table[511]
// = 0 and table[512] = 9, so the table's last index is written last.
TEST(FormatSaveFile, NumbersInShortestDecimal) {
  SavedRecord rec;
  rec.clear_count = -2147483648;
  rec.level = -1;
  rec.extra = 2147483647;
  rec.best_time = 10;
  rec.table[0] = 255;
  rec.table[512] = 9;
  const std::string text = FormatSaveFile(rec);
  const std::string head = Lines({"", "-2147483648", "-1", "2147483647", "10", "", "", "", "255"});
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - 6), "0\r\n9\r\n");
}

// The new file takes over the old one's 0640 mode instead of a fresh default. Names() catches any
// temporary file left behind, and ReadSaveFile closes the round trip.
TEST_F(SaveDir, SaveReplacesTheOldFileAndLeavesNothingElse) {
  Write(file_, kOldSave);
  ::chmod(file_.c_str(), 0640);
  WriteSaveFile(file_, NewRecord());
  EXPECT_EQ(Read(file_), FormatSaveFile(NewRecord()));
  EXPECT_EQ(Mode(file_), 0640u) << "the file's mode was not kept";
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});

  SavedRecord back;
  ReadSaveFile(file_, back);
  ExpectRecord(back, NewRecord());
}

// A run killed mid-save leaves its temporary file; the next save clears away
// those whose writer is gone, and leaves alone one a running copy still writes.
TEST_F(SaveDir, SaveClearsTemporaryFilesOfDeadRuns) {
  // The child exits at once and is reaped, so its pid names a process that no longer runs. The
  // test's parent stands for a writer that is still alive.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const pid_t alive = ::getppid();
  const std::string dead_left = ".my.dat.tmp-" + std::to_string(dead) + "-0";
  const std::string alive_left = ".my.dat.tmp-" + std::to_string(alive) + "-3";
  Write(dir_ / dead_left, "half a sa");
  Write(dir_ / alive_left, "being written");
  Write(dir_ / ".other.tmp-1-1", "not ours");
  WriteSaveFile(file_, NewRecord());
  std::vector<std::string> expected = {".my.dat.tmp-" + std::to_string(alive) + "-3", ".other.tmp-1-1", "my.dat"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

TEST_F(SaveDir, NewFileGetsTheUsualMode) {
  // Fixing the mask at 022 makes the expected 0644 independent of the runner's umask. The old mask
  // is put back straight after the save.
  const mode_t saved_mask = ::umask(022);
  WriteSaveFile(file_, NewRecord());
  ::umask(saved_mask);
  EXPECT_EQ(Mode(file_), 0644u);
  EXPECT_EQ(Read(file_), FormatSaveFile(NewRecord()));
}

// my.dat is a symlink into real/. The save must rewrite the target and leave the link itself in
// place.
TEST_F(SaveDir, SaveThroughALinkUpdatesItsTarget) {
  fs::create_directory(dir_ / "real");
  Write(dir_ / "real" / "my.dat", kOldSave);
  fs::create_symlink(dir_ / "real" / "my.dat", file_);
  WriteSaveFile(file_, NewRecord());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(Read(dir_ / "real" / "my.dat"), FormatSaveFile(NewRecord()));
}

// A real write failure halfway through the file: the process may write no
// more than 100 bytes to any file, and the signal for it is ignored, so the
// write reports EFBIG.
TEST_F(SaveDir, WriteFailingHalfwayKeepsTheOldSave) {
  Write(file_, kOldSave);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 100;
  // SIGXFSZ is ignored before the limit is lowered, because going past RLIMIT_FSIZE otherwise
  // kills the process. With only 100 bytes allowed, the temporary file fills partway through the
  // 521 lines.
  auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  int code = 0;
  std::string text;
  try {
    WriteSaveFile(file_, NewRecord());
  } catch (const EInOutError& e) {
    code = e.code();
    text = e.what();
  }
  // Both the limit and the handler are restored before any expectation, so neither the test output
  // nor later tests are capped.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_EQ(code, EFBIG);
  // For EFBIG the code is the errno itself, and the message embeds that number.
  EXPECT_EQ(text, "I/O ｴﾗｰ (" + std::to_string(EFBIG) + ")");
  EXPECT_EQ(Read(file_), kOldSave);
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});
}

// Failures of every step of a save, simulated through the seam.
struct Fault {
  const char* name;
  // InjectFault fails at this step only.
  Step step;
  int err;
  // This is the expected EInOutError code. ENOSPC, EACCES, ENFILE and EPERM map to other numbers,
  // while EDQUOT and EIO pass through unchanged.
  int code;
  std::string text;
};

// Gives gtest the fault's name in failure output instead of a byte dump.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// This is global because fault_hook is a plain function pointer that carries no state. Each test
// fills it from GetParam() before installing the hook.
Fault active_fault{};

// Returns the errno to fake at the chosen step, and 0 (no fault) at every other step.
int InjectFault(Step step) { return step == active_fault.step ? active_fault.err : 0; }

class SaveFault : public SaveDir, public ::testing::WithParamInterface<Fault> {
 protected:
  void TearDown() override {
    // The hook is removed before the base teardown, so a failed test cannot leave faults active
    // for the tests that follow.
    save_file_io::fault_hook = nullptr;
    SaveDir::TearDown();
  }
};

TEST_P(SaveFault, OldSaveStaysWholeAndTheNextSaveWorks) {
  active_fault = GetParam();
  Write(file_, kOldSave);
  save_file_io::fault_hook = InjectFault;
  try {
    WriteSaveFile(file_, NewRecord());
    ADD_FAILURE() << "the save went through";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.code(), GetParam().code);
    EXPECT_EQ(std::string(e.what()), GetParam().text);
  }
  // Whatever step failed, the old save is intact and no temporary file remains.
  EXPECT_EQ(Read(file_), kOldSave);
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});

  // The window stays open and the next close saves again.
  save_file_io::fault_hook = nullptr;
  WriteSaveFile(file_, NewRecord());
  EXPECT_EQ(Read(file_), FormatSaveFile(NewRecord()));
}

// Each instance is named after Fault::name, so every name must be a unique, valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFault,
    ::testing::Values(Fault{"CreateDiskFull", Step::create, ENOSPC, 28, "I/O ｴﾗｰ (28)"},
                      Fault{"CreateFolderReadOnly", Step::create, EACCES, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
                      Fault{"CreateTooManyFiles", Step::create, ENFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
                      Fault{"WriteDiskFull", Step::write, ENOSPC, 28, "I/O ｴﾗｰ (28)"},
                      Fault{"WriteQuota", Step::write, EDQUOT, EDQUOT, "I/O ｴﾗｰ (" + std::to_string(EDQUOT) + ")"},
                      Fault{"SyncIoError", Step::sync, EIO, EIO, "I/O ｴﾗｰ (" + std::to_string(EIO) + ")"},
                      Fault{"CloseIoError", Step::close, EIO, EIO, "I/O ｴﾗｰ (" + std::to_string(EIO) + ")"},
                      Fault{"RenameDenied", Step::rename, EPERM, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
                      Fault{"RenameIoError", Step::rename, EIO, EIO, "I/O ｴﾗｰ (" + std::to_string(EIO) + ")"}),
    [](const auto& info) { return std::string(info.param.name); });

// A load stopped by a bad number keeps the file as my.dat.bak, since the next
// save would drop every field after the bad one.
TEST_F(SaveDir, StoppedLoadKeepsTheFileBesideIt) {
  // The fourth line, extra, is not a number, so the load stops there. The 0x1A byte and the bytes
  // after it show that the backup copies the whole file byte for byte, not just the lines the
  // loader reads.
  const std::string unreadable =
      Lines({"t1", "5", "6", "oops", "8", "x", "y", "z"}) + CountingTable() + "\x1A" + "trailing bytes";
  Write(file_, unreadable);
  SavedRecord rec = Previous();
  EXPECT_THROW(ReadSaveFile(file_, rec), EInOutError);
  // The backup sits beside the file, named with .bak appended.
  EXPECT_EQ(SaveFileBackupPath(file_), dir_ / "my.dat.bak");
  EXPECT_EQ(Read(dir_ / "my.dat.bak"), unreadable);

  // The save that follows replaces my.dat only.
  WriteSaveFile(file_, rec);
  EXPECT_EQ(Read(dir_ / "my.dat.bak"), unreadable);
  EXPECT_EQ(Names(), (std::vector<std::string>{"my.dat", "my.dat.bak"}));
}

// A load that reads every line makes no .bak.
TEST_F(SaveDir, FullLoadKeepsNoCopy) {
  Write(file_, kOldSave);
  SavedRecord rec;
  ReadSaveFile(file_, rec);
  EXPECT_EQ(Names(), std::vector<std::string>{"my.dat"});
}

TEST_F(SaveDir, FailedCopyStillReportsTheBadNumber) {
  Write(file_, Lines({"t1", "5", "bad"}));
  // With my.dat.bak already a directory, the copy cannot succeed. The number error is still the
  // one thrown.
  fs::create_directory(dir_ / "my.dat.bak");
  SavedRecord rec = Previous();
  try {
    ReadSaveFile(file_, rec);
    ADD_FAILURE() << "the load went through";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_STREQ(e.what(), "入力値が数値ではありません");
  }
  // Fields before the bad line are loaded; the bad field and every field after it keep their
  // Previous() values.
  EXPECT_EQ(rec.text1, "t1");
  EXPECT_EQ(rec.clear_count, 5);
  EXPECT_EQ(rec.level, Previous().level);
  EXPECT_EQ(Names(), (std::vector<std::string>{"my.dat", "my.dat.bak"}));
}

}  // namespace
}  // namespace save_test
