#include "game_location.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "mogu3";
constexpr const char* kSaveName = "my.dat";

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The XDG rule: a value that is unset, empty or relative counts as unset.
std::optional<fs::path> Absolute(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return fs::path(*value);
}

std::optional<std::string> Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw GameLocationError(what + " " + path.string() + ": " + std::strerror(err));
}

// Writes bytes to save under a temporary name and links it into place, so the
// save appears whole or not at all and a save that appeared meanwhile (a
// second copy of the game starting) is kept. The temporary name is the one the
// save file's writer clears away if this run dies half way.
void PlaceCopy(const std::string& bytes, const fs::path& save) {
  const fs::path temp = save.parent_path() / ("." + save.filename().string() + ".tmp-" +
                                              std::to_string(::getpid()) + "-fresh");
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail("cannot write the save file in", save.parent_path(), errno);
  std::string_view rest = bytes;
  int err = 0;
  while (!rest.empty() && !err) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno != EINTR) err = errno;
    if (n > 0) rest.remove_prefix(static_cast<size_t>(n));
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::link(temp.c_str(), save.c_str()) != 0 && errno != EEXIST) err = errno;
  ::unlink(temp.c_str());
  if (err) Fail("cannot write the save file", save, err);
}

}  // namespace

GameFolders GameFolders::BesideProgram(const fs::path& program_dir) {
  return {program_dir, program_dir / "dat" / kSaveName, {}};
}

SaveEnvironment SaveEnvironment::FromProcess() { return {Variable("XDG_DATA_HOME"), Variable("HOME")}; }

fs::path InstalledDataDir(const fs::path& program_dir) {
  return (program_dir / ".." / "share" / "games" / kFolderName).lexically_normal();
}

GameFolders LocateGameFolders(const fs::path& program_dir, const SaveEnvironment& env) {
  const fs::path data = InstalledDataDir(program_dir);
  if (IsFolder(program_dir / "cg") || IsFolder(program_dir / "dat") || !IsFolder(data)) {
    return GameFolders::BesideProgram(program_dir);
  }
  fs::path user_data;
  if (auto xdg = Absolute(env.xdg_data_home)) {
    user_data = *xdg;
  } else if (auto home = Absolute(env.home)) {
    user_data = *home / ".local" / "share";
  } else {
    throw GameLocationError(
        "nowhere to keep the save file: neither XDG_DATA_HOME nor HOME names an absolute folder");
  }
  return {data, (user_data / kFolderName / kSaveName).lexically_normal(), data / "fresh" / kSaveName};
}

void PrepareSave(const GameFolders& folders) {
  if (folders.fresh_save.empty()) return;
  const fs::path dir = folders.save_file.parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Fail("cannot make the folder for the save file,", dir, ec.value());
  if (!IsFolder(dir)) Fail("cannot make the folder for the save file,", dir, ENOTDIR);
  if (fs::symlink_status(folders.save_file, ec).type() != fs::file_type::not_found) return;
  std::ifstream fresh(folders.fresh_save, std::ios::binary);
  // Without the fresh save the load reports the missing save as it always has.
  if (!fresh) return;
  const std::string bytes{std::istreambuf_iterator<char>(fresh), std::istreambuf_iterator<char>()};
  PlaceCopy(bytes, folders.save_file);
}

GameFolders FindGameFolders(const fs::path& program_dir) {
  GameFolders folders = LocateGameFolders(program_dir, SaveEnvironment::FromProcess());
  PrepareSave(folders);
  return folders;
}
