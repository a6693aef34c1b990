#pragma once
// A program folder of its own for one benchmark run: cg/ and dat/ copied from
// the game's real assets beside the benchmark executables when the build has
// made them, otherwise the window tests' small fixtures. The game writes its
// save there, never into the build's own dat/.
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "game_folder.h"
#include "program_path.h"

class BenchFolder {
 public:
  BenchFolder() {
    const std::filesystem::path built = ProgramDir();
    if (HasAssets(built)) {
      dir_ = std::filesystem::path(tmp_.path().toStdString());
      for (const char* sub : {"cg", "dat"})
        std::filesystem::copy(built / sub, dir_ / sub, std::filesystem::copy_options::recursive);
      real_ = true;
    } else {
      fixtures_ = std::make_unique<GameFolder>();
      dir_ = fixtures_->dir();
    }
  }

  const std::filesystem::path& dir() const { return dir_; }
  // "real assets" or "test fixtures", for the report.
  std::string kind() const { return real_ ? "real assets" : "test fixtures"; }

 private:
  static bool HasAssets(const std::filesystem::path& d) {
    for (const char* p : GameFolder::kPictures)
      if (!std::filesystem::is_regular_file(d / "cg" / (std::string(p) + ".bmp"))) return false;
    for (const char* s : GameFolder::kSounds)
      if (!std::filesystem::is_regular_file(d / "dat" / (std::string(s) + ".wav"))) return false;
    return std::filesystem::is_regular_file(d / "dat" / "my.dat");
  }

  QTemporaryDir tmp_;
  std::unique_ptr<GameFolder> fixtures_;
  std::filesystem::path dir_;
  bool real_ = false;
};
