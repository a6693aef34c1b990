#include "save_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace save_file_io {

FaultHook fault_hook = nullptr;

namespace {

int Injected(Step step) { return fault_hook ? fault_hook(step) : 0; }

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool IsFolder(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void Fail(int err, const fs::path& file) { throw ErrorFor(err, file); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, for files whose last writes count.
  int Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The temporary file beside the save; removed again unless it took the save's
// name.
class TempFile {
 public:
  explicit TempFile(const fs::path& target) {
    const std::string stem = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
      path_ = FolderOf(target) / (stem + std::to_string(attempt));
      if (int err = Injected(Step::create)) Fail(err, path_);
      int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = fd;
        return;
      }
      // A name left by a run of the same process id that died mid-save: try
      // the next one. Saves of one run never overlap and each removes its
      // own temporary file, so the first name is normally free.
      if (errno != EEXIST || attempt >= 100) Fail(errno, path_);
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const fs::path& path() const { return path_; }
  int Close() {
    int fd = fd_;
    fd_ = -1;
    int err = ::close(fd) == 0 ? 0 : errno;
    if (int injected = Injected(Step::close)) err = injected;
    return err;
  }
  void Renamed() { renamed_ = true; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool renamed_ = false;
};

void WriteAll(const TempFile& temp, std::string_view bytes) {
  while (!bytes.empty()) {
    if (int err = Injected(Step::write)) Fail(err, temp.path());
    ssize_t n = ::write(temp.fd(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, temp.path());
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// A symbolic link named my.dat stays a link: the file it points at is the one
// replaced. A link to anything but a regular file is replaced itself: the
// save never takes the name of a device or a pipe, wherever it lies.
fs::path Resolved(const fs::path& file) {
  struct stat st;
  if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return file;
  char* real = ::realpath(file.c_str(), nullptr);
  if (!real) return file;
  fs::path resolved(real);
  std::free(real);
  return resolved;
}

// Temporary files that a run killed mid-save left beside the save. A file
// whose writer is gone is of no use to anyone; one whose writer still runs (a
// second copy of the game) is left to it.
void RemoveLeftovers(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".tmp-";
  DIR* dir = ::opendir(FolderOf(target).c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || !end || *end != '-' || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink((FolderOf(target) / name).c_str());
  }
  ::closedir(dir);
}

RefusedFile TooBig(off_t size, std::uintmax_t max_bytes) {
  return RefusedFile(EFBIG, "ﾌｧｲﾙが大きすぎます (" + std::to_string(size) + " ﾊﾞｲﾄ、上限 " +
                                std::to_string(max_bytes) + " ﾊﾞｲﾄ)");
}

// A folder keeps the error it always had; anything else that is not a
// regular file, or is too big, is refused before a byte is read.
void RefuseUnreadable(const struct stat& st, const fs::path& file, std::uintmax_t max_bytes) {
  if (S_ISDIR(st.st_mode)) Fail(EISDIR, file);
  if (!S_ISREG(st.st_mode)) {
    const char* kind = S_ISFIFO(st.st_mode)                            ? "ﾊﾟｲﾌﾟ"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "ﾃﾞﾊﾞｲｽ"
                       : S_ISSOCK(st.st_mode)                           ? "ｿｹｯﾄ"
                                                                        : "?";
    throw RefusedFile(EINVAL, std::string("通常のﾌｧｲﾙではありません (") + kind + ")");
  }
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) throw TooBig(st.st_size, max_bytes);
}

}  // namespace

EInOutError ErrorFor(int err, const fs::path& file) {
  switch (err) {
    case ENOENT:
      if (IsFolder(FolderOf(file))) return EInOutError(2, "ﾌｧｲﾙが見つかりません");
      return EInOutError(3, "不正なﾌｧｲﾙ名です");
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return EInOutError(3, "不正なﾌｧｲﾙ名です");
    case EMFILE:
    case ENFILE:
      return EInOutError(4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return EInOutError(5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    default:
      return EInOutError(err, "I/O ｴﾗｰ (" + std::to_string(err) + ")");
  }
}

std::string ReadAll(const fs::path& file, std::uintmax_t max_bytes) {
  // Looked at before it is opened, since opening a device can already do
  // something; and again once open, since the name may change in between.
  struct stat st;
  if (::stat(file.c_str(), &st) == 0) RefuseUnreadable(st, file, max_bytes);
  // Opened without blocking so that a pipe in the save's place cannot hang
  // the start of the game.
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Fail(errno, file);
  if (::fstat(fd.get(), &st) != 0) Fail(errno, file);
  RefuseUnreadable(st, file, max_bytes);
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the limit tells a file that grew since it was looked at.
    const std::size_t room = static_cast<std::size_t>(max_bytes + 1 - bytes.size());
    ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, file);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > max_bytes) {
      if (::fstat(fd.get(), &st) != 0) st.st_size = static_cast<off_t>(bytes.size());
      throw TooBig(st.st_size, max_bytes);
    }
  }
  if (int err = fd.Close()) Fail(err, file);
  return bytes;
}

void Replace(const fs::path& file, std::string_view bytes) {
  const fs::path target = Resolved(file);

  // A rename goes through wherever the folder is writable, so the old file's
  // own permission is asked first: a save the player made read-only refuses
  // the save. Root passes every permission check of the system, so a file
  // without any write bit counts as read-only here for everyone, as the
  // read-only attribute does for every user on the system the game came from.
  struct stat old;
  bool had_old = false;
  if (::stat(target.c_str(), &old) == 0) {
    had_old = true;
    if (S_ISDIR(old.st_mode)) Fail(EISDIR, target);
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(EACCES, target);
    if (::access(target.c_str(), W_OK) != 0) Fail(errno, target);
  } else if (errno != ENOENT) {
    Fail(errno, target);
  }

  TempFile temp(target);
  if (had_old) {
    if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) Fail(errno, temp.path());
    // Only root can hand the file back to its owner; for anyone else the new
    // file is theirs anyway, so a refusal changes nothing that matters.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(temp.fd(), old.st_uid, old.st_gid);
    }
  }
  WriteAll(temp, bytes);
  if (int err = Injected(Step::sync)) Fail(err, temp.path());
  if (::fsync(temp.fd()) != 0) Fail(errno, temp.path());
  if (int err = temp.Close()) Fail(err, temp.path());
  if (int err = Injected(Step::rename)) Fail(err, target);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) Fail(errno, target);
  temp.Renamed();

  // Makes the new name durable. A failure here is not reported: the save has
  // already taken the name, and a crash before the folder reaches the disk
  // leaves the previous save whole, which loses nothing that was on disk.
  Fd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  RemoveLeftovers(target);
}

}  // namespace save_file_io
