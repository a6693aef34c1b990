// A game killed while it saves (power button, kill -9, a crash in another
// thread): whatever moment it strikes, my.dat holds one whole save, the one
// before or the one being written, and the next save goes through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "save_dir.h"
#include "save_file.h"

namespace save_test {
namespace {

SavedRecord Record(const std::string& text, int32_t clear_count, uint8_t fill) {
  SavedRecord rec;
  rec.text1 = text;
  rec.clear_count = clear_count;
  rec.table.fill(fill);
  return rec;
}

// Saves a and b in turn, for ever, after telling the parent through ready.
// The first save replaces the old file; the later ones each other.
[[noreturn]] void SaveForEver(const fs::path& file, const SavedRecord& a, const SavedRecord& b, int ready) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  const char go = 1;
  if (::write(ready, &go, 1) != 1) ::_exit(2);
  for (unsigned i = 0;; ++i) {
    try {
      WriteSaveFile(file, i % 2 ? a : b);
    } catch (...) {
      ::_exit(3);
    }
  }
}

TEST_F(SaveDir, KilledAtAnyMomentOfASaveLeavesAWholeSave) {
  // Three saves of different lengths: a file cut short or mixed from two of
  // them matches none.
  const SavedRecord old_rec = Record("old", 1, 11);
  const SavedRecord a = Record(std::string(3000, 'a'), 2, 22);
  const SavedRecord b = Record("b", 3, 33);
  const std::string old_bytes = FormatSaveFile(old_rec), a_bytes = FormatSaveFile(a), b_bytes = FormatSaveFile(b);
  WriteSaveFile(file_, old_rec);

  // How long one save takes here, so that the kills fall across whole saves.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) WriteSaveFile(file_, old_rec);
  const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 5;
  const int64_t spread_us = std::max<int64_t>(3 * save_us.count(), 200);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int64_t> delay(0, spread_us);
  int seen_old = 0, seen_new = 0;
  for (int kill = 0; kill < 150; ++kill) {
    WriteSaveFile(file_, old_rec);
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_fds[0]);
      SaveForEver(file_, a, b, pipe_fds[1]);
    }
    ::close(pipe_fds[1]);
    char go = 0;
    ASSERT_EQ(::read(pipe_fds[0], &go, 1), 1);
    ::close(pipe_fds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;

    const std::string now = Read(file_);
    ASSERT_TRUE(now == old_bytes || now == a_bytes || now == b_bytes)
        << "kill " << kill << " left " << now.size() << " bytes that are no whole save";
    (now == old_bytes ? seen_old : seen_new)++;
  }
  std::printf("killed 150 saves: %d left the old file, %d a new one, %zu temporary files left\n", seen_old, seen_new, Names().size() - 1);
  // The kills fell both before and after a save took the file's name.
  EXPECT_GT(seen_old, 0);
  EXPECT_GT(seen_new, 0);

  // A later save works, whatever the killed ones left beside the file.
  SavedRecord rec;
  ReadSaveFile(file_, rec);
  WriteSaveFile(file_, old_rec);
  EXPECT_EQ(Read(file_), old_bytes);
}

}  // namespace
}  // namespace save_test
