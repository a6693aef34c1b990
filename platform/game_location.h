#pragma once
// Where the game's files are. A folder the game was built or unpacked into has
// cg/ and dat/ beside the program and keeps the save in dat/, as it always
// has. An installed game has neither beside it: its pictures and sounds are in
// share/games/mogu3 next to the program's own folder (so any install prefix
// works), and each player keeps a save of their own in their data folder.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

struct GameFolders {
  std::filesystem::path data_dir;    // holds cg/ and dat/
  std::filesystem::path save_file;   // my.dat
  std::filesystem::path fresh_save;  // copied to save_file when none is there; empty: nothing to copy

  static GameFolders BesideProgram(const std::filesystem::path& program_dir);
};

// The variables that decide where an installed game keeps the save; nullopt
// for an unset one.
struct SaveEnvironment {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;

  static SaveEnvironment FromProcess();
};

// A start that cannot go on; the text names the folder or file concerned.
class GameLocationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The installed data folder as seen from program_dir, whether or not it exists.
std::filesystem::path InstalledDataDir(const std::filesystem::path& program_dir);

// Beside the program when cg/ or dat/ is there, or when no installed data
// folder exists either (the game then starts as it always did, and says what
// is missing). Otherwise the installed layout, with the save in
// $XDG_DATA_HOME/mogu3 (an absolute value only) or ~/.local/share/mogu3.
// Throws GameLocationError when the save has no place: no usable XDG_DATA_HOME
// and no absolute HOME.
GameFolders LocateGameFolders(const std::filesystem::path& program_dir, const SaveEnvironment& env);

// Makes the save's folder and, where no save is there yet, puts a copy of the
// fresh one in place, whole or not at all; an existing save is never touched.
// Nothing to do for a folder without a fresh save. Throws GameLocationError
// naming the path that could not be made.
void PrepareSave(const GameFolders& folders);

// Both of the above, for the program's start.
GameFolders FindGameFolders(const std::filesystem::path& program_dir);
