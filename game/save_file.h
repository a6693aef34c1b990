#pragma once
// dat/my.dat: 521 CRLF lines, read once at start and rewritten at every close.
#include <filesystem>
#include <string>

#include "state.h"

// Fills rec from the file field by field. Throws EInOutError on an open
// failure (nothing read) or on a bad number (the fields before it keep their
// loaded values, the rest stay as they were). A short or empty file is fine.
void LoadMyFrom(const std::filesystem::path& file, tmy& rec);

// Writes rec so that the previous file is never lost: the new content goes
// beside it, reaches the disk, and only then takes its name. Throws EInOutError.
void SaveMyTo(const std::filesystem::path& file, const tmy& rec);

// The exact bytes of the file for rec.
std::string FormatMy(const tmy& rec);
