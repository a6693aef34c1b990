// The save file reader on any bytes in dat/my.dat. Besides not crashing, a file
// that loads must come back unchanged through a save and a second load, since
// every field the game does not use is only carried through.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "errors.h"
#include "save_file.h"
#include "scratch_file.h"

namespace {

const ScratchFile& Scratch() {
  static const ScratchFile file("my.dat");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScratchFile& file = Scratch();
  file.Write(data, size);
  SavedRecord rec;
  try {
    ReadSaveFile(file.path(), rec);
  } catch (const EInOutError& e) {
    if (e.code() != 106) std::abort();  // the only error a readable file can give
    return 0;
  }

  const std::string saved = FormatSaveFile(rec);
  file.Write(reinterpret_cast<const uint8_t*>(saved.data()), saved.size());
  SavedRecord again;
  ReadSaveFile(file.path(), again);
  if (!(again == rec)) std::abort();
  if (FormatSaveFile(again) != saved) std::abort();
  return 0;
}
