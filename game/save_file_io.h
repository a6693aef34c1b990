#pragma once
// The system calls behind ReadSaveFile and WriteSaveFile, and the error each failure
// shows the player. Internal to the save file and its tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "errors.h"

namespace save_file_io {

// The error the player sees for the system error err (an errno value) met
// while working on file. A missing file and a missing folder share ENOENT;
// they are told apart by whether the file's folder exists.
EInOutError ErrorFor(int err, const std::filesystem::path& file);

// A file that ReadAll refuses to read at all: one that is not a regular file
// (a pipe may never end, a device may never stop giving bytes), or one larger
// than asked for.
class RefusedFile : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// Every byte of file, which must be a regular file of at most max_bytes.
// Throws EInOutError, RefusedFile for the two above; nothing is read on
// failure.
std::string ReadAll(const std::filesystem::path& file, std::uintmax_t max_bytes);

// Gives file the content bytes such that at every moment, a crash included,
// the name holds either the whole old content or the whole new one.
// Throws EInOutError; on failure the old file is untouched and no temporary
// file is left behind.
void Replace(const std::filesystem::path& file, std::string_view bytes);

// Test seam: the steps of Replace at which a failure can be simulated.
enum class Step { create, write, sync, close, rename };

// When set, called before each step; a non-zero result is taken as the errno
// of that step failing, and the step is not done. Null in the program.
using FaultHook = int (*)(Step step);
extern FaultHook fault_hook;

}  // namespace save_file_io
