// Which layout the game picks for a program folder and an environment, and
// how the first start of an installed game puts a save in place.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_location.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first; binary mode keeps "\r\n" as written, and trunc replaces any
// old contents.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // If the file cannot be opened, the range is empty, so a missing save reads as "".
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  // Sorting makes the result independent of the order in which the directory is listed.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A temporary root holding a prefix: prefix/games is the program's folder.
class Root : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so it needs a writable buffer; each test gets a root of
    // its own.
    std::string pattern = (fs::temp_directory_path() / "mogu-location-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    program_ = root_ / "prefix" / "games";
    // The installed data sits under the program folder's parent at share/games/mogu3, as
    // InstalledDataDir names it below.
    installed_ = root_ / "prefix" / "share" / "games" / "mogu3";
    fs::create_directories(program_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps cleanup from throwing.
    fs::remove_all(root_, ec);
  }

  fs::path root_, program_, installed_;
};

using Layout = Root;

TEST_F(Layout, PicksTheFolderAndTheSaveForEachSetting) {
  // Bit flags, so a case can combine a layout beside the program with an installed copy.
  enum Has { beside_both = 1, beside_dat = 2, beside_cg = 4, installed = 8 };
  const std::string home = (root_ / "home").string();
  const std::string xdg = (root_ / "xdg").string();
  const fs::path beside_save = program_ / "dat" / "my.dat";
  const fs::path home_save = root_ / "home" / ".local" / "share" / "mogu3" / "my.dat";
  const fs::path xdg_save = root_ / "xdg" / "mogu3" / "my.dat";
  const std::nullopt_t unset = std::nullopt;
  // The cases show that a cg/ or a dat/ folder beside the program chooses that layout even when an
  // installed copy exists, and that finding nothing anywhere chooses it too. An installed-only
  // layout saves under XDG_DATA_HOME/mogu3 when that is absolute, with or without a trailing
  // slash; when it is empty, relative or unset, it saves under HOME/.local/share/mogu3.
  struct Case {
    const char* name;
    int has;
    std::optional<std::string> xdg_data_home, home;
    bool is_beside;
    fs::path save;
  } cases[] = {
      {"built folder", beside_both, xdg, home, true, beside_save},
      {"built folder beside an installed copy", beside_both | installed, xdg, home, true, beside_save},
      {"only dat/ beside", beside_dat | installed, xdg, home, true, beside_save},
      {"only cg/ beside", beside_cg | installed, xdg, home, true, beside_save},
      {"nothing anywhere: as it always was", 0, unset, unset, true, beside_save},
      {"installed, XDG_DATA_HOME set", installed, xdg, home, false, xdg_save},
      {"installed, XDG_DATA_HOME set, no HOME", installed, xdg, unset, false, xdg_save},
      {"installed, XDG_DATA_HOME unset", installed, unset, home, false, home_save},
      {"installed, XDG_DATA_HOME empty", installed, "", home, false, home_save},
      {"installed, XDG_DATA_HOME relative", installed, "xdg/data", home, false, home_save},
      {"installed, XDG_DATA_HOME with a trailing slash", installed, xdg + "/", home, false, xdg_save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the folders from nothing, so folders left by the last case cannot choose
    // the layout.
    fs::remove_all(program_ / "cg");
    fs::remove_all(program_ / "dat");
    fs::remove_all(root_ / "prefix" / "share");
    if (c.has & (beside_both | beside_cg)) fs::create_directories(program_ / "cg");
    if (c.has & (beside_both | beside_dat)) fs::create_directories(program_ / "dat");
    if (c.has & installed) fs::create_directories(installed_);

    // The environment is given as values, not read from the process, so the cases do not depend on
    // the machine's settings.
    const GameFolders f = LocateGameFolders(program_, {c.xdg_data_home, c.home});
    EXPECT_EQ(f.save_file, c.save);
    if (c.is_beside) {
      EXPECT_EQ(f.data_dir, program_);
      // Only the installed layout names a fresh save to copy from.
      EXPECT_TRUE(f.fresh_save.empty());
    } else {
      // Named without "..", as reports show it.
      EXPECT_EQ(f.data_dir, installed_);
      EXPECT_EQ(f.fresh_save, installed_ / "fresh" / "my.dat");
    }
  }
}

TEST_F(Layout, InstalledWithoutAPlaceForTheSaveIsAClearError) {
  fs::create_directories(installed_);
  // Every pair here leaves the installed layout with no absolute folder: unset, empty or relative
  // (the last pair shows that a relative HOME is refused too). Each one must throw
  // GameLocationError, and its message must mention HOME.
  const std::optional<std::string> settings[][2] = {
      {std::nullopt, std::nullopt}, {std::nullopt, ""}, {"", std::nullopt}, {"data", "home"}};
  for (const auto& s : settings) {
    try {
      LocateGameFolders(program_, {s[0], s[1]});
      // This is reached only when no exception was thrown.
      ADD_FAILURE() << "no error for XDG_DATA_HOME=" << s[0].value_or("(unset)") << " HOME=" << s[1].value_or("(unset)");
    } catch (const GameLocationError& e) {
      EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
    }
  }
}

TEST(InstalledDataDir, IsNamedFromTheProgramsFolderUnderAnyPrefix) {
  // The path is taken from the program folder's parent; spaces and symbols pass through unchanged.
  EXPECT_EQ(InstalledDataDir("/usr/games"), fs::path("/usr/share/games/mogu3"));
  EXPECT_EQ(InstalledDataDir("/opt/x y/%$/bin"), fs::path("/opt/x y/%$/share/games/mogu3"));
}

// The first start of an installed game.
class FirstStart : public Root {
 protected:
  // The fresh save lies where an installed layout names it, while the save file sits several
  // folders deep under data, so PrepareSave has to make all of them.
  void SetUp() override {
    Root::SetUp();
    fresh_ = installed_ / "fresh" / "my.dat";
    Write(fresh_, kFresh);
    folders_ = {installed_, root_ / "data" / "deeper" / "mogu3" / "my.dat", fresh_};
  }
  static constexpr const char* kFresh = "\r\n0\r\n0\r\n0\r\n9999\r\n";
  fs::path fresh_;
  GameFolders folders_;
};

// The copy must match byte for byte, the save's folder must hold nothing else, and the fresh save
// must stay in place.
TEST_F(FirstStart, PlacesTheFreshSaveAndLeavesNothingElse) {
  PrepareSave(folders_);
  EXPECT_EQ(Read(folders_.save_file), kFresh);
  EXPECT_EQ(Names(folders_.save_file.parent_path()), std::vector<std::string>{"my.dat"});
  EXPECT_EQ(Read(fresh_), kFresh);
}

// Each case leaves something at the save path: a save with content, an empty one, or a link whose
// target does not exist.
TEST_F(FirstStart, NeverTouchesASaveThatIsThere) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& save);
  } cases[] = {
      {"a player's save", [](const fs::path& save) { Write(save, "mine\r\n7\r\n"); }},
      {"an empty save", [](const fs::path& save) { Write(save, ""); }},
      {"a link to a save elsewhere, gone for now",
       [](const fs::path& save) {
         fs::create_directories(save.parent_path());
         fs::create_symlink(save.parent_path() / "elsewhere", save);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case clears data so that the last case's save or link cannot carry over.
    fs::remove_all(root_ / "data");
    c.make(folders_.save_file);
    // symlink_status looks at the link itself, so a link replaced by a file would change the type.
    const auto before = fs::symlink_status(folders_.save_file).type();
    const std::string bytes = Read(folders_.save_file);
    PrepareSave(folders_);
    EXPECT_EQ(fs::symlink_status(folders_.save_file).type(), before);
    EXPECT_EQ(Read(folders_.save_file), bytes);
    // If the copy had followed the link, it would have made the missing target.
    EXPECT_FALSE(fs::exists(folders_.save_file.parent_path() / "elsewhere"));
  }
}

TEST_F(FirstStart, WithoutAFreshSaveMakesOnlyTheFolder) {
  // With no fresh save to copy, PrepareSave makes only the folder and throws nothing.
  fs::remove(fresh_);
  PrepareSave(folders_);
  EXPECT_TRUE(fs::is_directory(folders_.save_file.parent_path()));
  EXPECT_FALSE(fs::exists(folders_.save_file));
}

TEST_F(FirstStart, ABuiltFolderIsLeftAsItIs) {
  // The beside layout names no fresh save, so PrepareSave must not even make dat/.
  const GameFolders beside = GameFolders::BesideProgram(program_);
  PrepareSave(beside);
  EXPECT_FALSE(fs::exists(program_ / "dat"));
}

TEST_F(FirstStart, AFolderThatCannotBeMadeIsNamedInTheError) {
  // A file stands where a folder of the save's path should be.
  const fs::path blocked[] = {root_ / "data", root_ / "data" / "deeper" / "mogu3"};
  for (const fs::path& file : blocked) {
    SCOPED_TRACE(file.string());
    fs::remove_all(root_ / "data");
    Write(file, "not a folder");
    try {
      PrepareSave(folders_);
      ADD_FAILURE() << "no error";
    } catch (const GameLocationError& e) {
      const std::string what = e.what();
      // The message must name the save's folder, not the blocking file, whichever level failed.
      EXPECT_NE(what.find(folders_.save_file.parent_path().string()), std::string::npos) << what;
      EXPECT_NE(what.find("folder for the save file"), std::string::npos) << what;
    }
    // The blocking file must survive the failed attempt unchanged.
    EXPECT_EQ(Read(file), "not a folder");
  }
}

}  // namespace
