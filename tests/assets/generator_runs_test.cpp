// mogu_assetgen as the build runs it: same sources, same bytes; a bad source
// stops the build with a message that points at the line, and leaves nothing
// behind that a later build could take for a good file.
#include <gtest/gtest.h>

#include <fstream>

#include "asset_files.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// Quoted once here because every command line starts with it.
const std::string kGenerator = Quote(MOGU_ASSETGEN);

int Generate(const std::string& args, const fs::path& log) {
  // Both stdout and stderr go to the log, so the tests can search the generator's messages.
  return RunShell(kGenerator + " " + args + " > " + Quote(log) + " 2>&1");
}

std::string ReadText(const fs::path& file) {
  std::vector<uint8_t> bytes = ReadBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

TEST(Generator, SameSourcesGiveTheSameBytesEveryRun) {
  TempDir first, second;
  const fs::path palette = kAssetsDir / "pictures" / "palette.txt";
  // Two separate folders, so each run writes fresh files; identical bytes then show that the
  // output depends only on the sources.
  for (const TempDir* dir : {&first, &second}) {
    for (const std::string& name : kPictures)
      ASSERT_EQ(Generate("picture " + Quote(palette) + " " + Quote(kAssetsDir / "pictures" / (name + ".txt")) + " " +
                             Quote(dir->path() / (name + ".bmp")),
                         dir->path() / "log"),
                0)
          << name;
    for (const std::string& name : kSounds)
      ASSERT_EQ(Generate("sound " + Quote(kAssetsDir / "sounds" / (name + ".txt")) + " " +
                             Quote(dir->path() / (name + ".wav")),
                         dir->path() / "log"),
                0)
          << name;
  }
  for (const std::string& name : kPictures) {
    std::vector<uint8_t> bytes = ReadBytes(first.path() / (name + ".bmp"));
    EXPECT_EQ(bytes, ReadBytes(second.path() / (name + ".bmp"))) << name;
    // Also compared with the build's copy in kRuntimeDir, so the installed files match what these
    // sources produce.
    EXPECT_EQ(bytes, ReadBytes(kRuntimeDir / "cg" / (name + ".bmp"))) << name << " differs from the build's";
  }
  for (const std::string& name : kSounds) {
    std::vector<uint8_t> bytes = ReadBytes(first.path() / (name + ".wav"));
    EXPECT_EQ(bytes, ReadBytes(second.path() / (name + ".wav"))) << name;
    EXPECT_EQ(bytes, ReadBytes(kRuntimeDir / "dat" / (name + ".wav"))) << name << " differs from the build's";
  }
}

class GeneratorFailure : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = dir_.path() / name;
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  void ExpectNothingWritten() {
    // Only the test's own .txt sources and the log may remain; any other file, even an empty or
    // partial one, counts as left behind.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      std::string ext = entry.path().extension().string();
      EXPECT_TRUE(ext == ".txt" || entry.path().filename() == "log") << "left behind: " << entry.path();
    }
  }
  TempDir dir_;
};

TEST_F(GeneratorFailure, BadPictureNamesTheLineAndWritesNothing) {
  // Defines only the keys '.' and 'k'.
  fs::path palette = Write("palette.txt", ". 1 2 3\nk 4 5 6\n");
  std::string map;
  for (int y = 0; y < 32; ++y) map += (y == 4 ? std::string(31, '.') + "z" : std::string(32, '.')) + "\n";
  fs::path source = Write("bad.txt", "# a comment line first\n" + map);
  EXPECT_NE(Generate("picture " + Quote(palette) + " " + Quote(source) + " " + Quote(dir_.path() / "bad.bmp"),
                     dir_.path() / "log"),
            0);
  EXPECT_NE(ReadText(dir_.path() / "log").find("bad.txt:6: column 32: key 'z'"), std::string::npos)
      << ReadText(dir_.path() / "log");
  ExpectNothingWritten();
}

TEST_F(GeneratorFailure, BadSoundNamesTheLineAndWritesNothing) {
  fs::path source = Write("bad.txt", "format 8 11025\nvoice sine len 0.1 freq 440\n");
  EXPECT_NE(Generate("sound " + Quote(source) + " " + Quote(dir_.path() / "bad.wav"), dir_.path() / "log"), 0);
  EXPECT_NE(ReadText(dir_.path() / "log").find("bad.txt:2: unknown waveform \"sine\""), std::string::npos)
      << ReadText(dir_.path() / "log");
  ExpectNothingWritten();
}

TEST_F(GeneratorFailure, MissingSourceOrWrongArgumentsFail) {
  EXPECT_NE(Generate("sound " + Quote(dir_.path() / "absent.txt") + " " + Quote(dir_.path() / "x.wav"),
                     dir_.path() / "log"),
            0);
  EXPECT_NE(ReadText(dir_.path() / "log").find("absent.txt: cannot open"), std::string::npos);
  // No arguments, a missing argument and an unknown subcommand must each give a nonzero status.
  EXPECT_NE(Generate("", dir_.path() / "log"), 0);
  EXPECT_NE(Generate("picture only-one-argument", dir_.path() / "log"), 0);
  EXPECT_NE(Generate("draw a b c", dir_.path() / "log"), 0);
  // Checked once, after all four runs.
  ExpectNothingWritten();
}

}  // namespace
}  // namespace assets_test
