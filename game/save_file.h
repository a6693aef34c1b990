#pragma once
// dat/my.dat: 521 CRLF lines, read once at start and rewritten at every close.
#include <cstdint>
#include <filesystem>
#include <string>

#include "saved_record.h"

// Fills rec from the file field by field. Throws EInOutError on an open
// failure (nothing read) or on a bad number (the fields before it keep their
// loaded values, the rest stay as they were). A short or empty file is fine.
//
// A load stopped by a bad number never read the fields after it, and the next
// save would replace them with whatever rec held before. So before raising
// that error the load copies the file, byte for byte, to SaveFileBackupPath(file),
// replacing an older copy there; the player's data stay at hand for mending.
// A failure to write the copy is dropped, so that the player still sees the
// bad number, which is what needs mending.
//
// A file over kMaxSaveBytes, or one that is not a regular file (a pipe, a
// device), is not read at all: the load raises an error that says so, and the
// file is moved out of the way to SaveFileBackupPath(file), untouched, so that the
// game starts with the values it has before a load and the next save writes
// a normal file.
void ReadSaveFile(const std::filesystem::path& file, SavedRecord& rec);

// The largest save file the game reads. It writes about 1.5 KB itself; a much
// bigger file is not a save, and reading it whole would stall the start and
// fill memory.
inline constexpr std::uintmax_t kMaxSaveBytes = 1024 * 1024;

// Where ReadSaveFile keeps a file it could not read to the end, or would not
// read at all: "<file>.bak".
std::filesystem::path SaveFileBackupPath(const std::filesystem::path& file);

// Writes rec so that the previous file is never lost: the new content goes
// beside it, reaches the disk, and only then takes its name. Throws EInOutError;
// on failure the previous file is left whole and nothing else is left behind.
// A file without any write permission bit refuses the save (code 5) even for
// root, as a read-only save does for every player. The file keeps its mode.
void WriteSaveFile(const std::filesystem::path& file, const SavedRecord& rec);

// The exact bytes of the file for rec.
std::string FormatSaveFile(const SavedRecord& rec);
