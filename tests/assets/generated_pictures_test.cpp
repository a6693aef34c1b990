// The pictures in cg/: files every viewer opens, and drawings that survive
// what the play modes do to them.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"

namespace assets_test {
namespace {

Bmp LoadPicture(const std::string& name) { return ParseBmp(ReadBytes(kRuntimeDir / "cg" / (name + ".bmp"))); }

TEST(GeneratedPictures, AreThirtyTwoSquarePlainBitmaps) {
  for (const std::string& name : kPictures) {
    SCOPED_TRACE(name + ".bmp");
    std::vector<uint8_t> bytes = ReadBytes(kRuntimeDir / "cg" / (name + ".bmp"));
    Bmp bmp = ParseBmp(bytes);
    EXPECT_EQ(bmp.width, 32);
    EXPECT_EQ(bmp.height, 32);
    EXPECT_EQ(bmp.bits, 24);
    EXPECT_EQ(bmp.planes, 1);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.info_size, 40u);  // the classic header, not a V4/V5 one
    EXPECT_EQ(bmp.pixel_offset, 54u);
    EXPECT_EQ(bmp.file_size_field, bytes.size());
    EXPECT_EQ(bytes.size(), 54u + 32 * 32 * 3);
    EXPECT_EQ(bmp.image_size_field, 32u * 32 * 3);
  }
}

TEST(GeneratedPictures, ShareOneSmallPaletteWithoutBlack) {
  // Black is what the play modes blank with; the drawings never use it.
  std::set<uint32_t> all;
  for (const std::string& name : kPictures) {
    Bmp bmp = LoadPicture(name);
    for (uint32_t c : bmp.pixels) {
      EXPECT_NE(c, 0u) << name << ".bmp has a pure black pixel";
      all.insert(c);
    }
  }
  EXPECT_LE(all.size(), 16u);
}

TEST(GeneratedPictures, HalfTurnIsPlainlyVisible) {
  // mirror mode and the mirrored peek turn these by half a turn; a picture
  // that looks the same upside down would hide the mode.
  for (const std::string& name : kPictures) {
    if (name == "change") continue;  // shown as it is, never turned
    Bmp bmp = LoadPicture(name);
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) differ += bmp.at(x, y) != bmp.at(31 - x, 31 - y);
    EXPECT_GE(differ, 32 * 32 * 4 / 10) << name << ".bmp looks too alike turned round";
  }
}

TEST(GeneratedPictures, CloseUpModesFindDetail) {
  // maniac mode shows only x 14..23, y 0..10 of a dig picture, enlarged:
  // the digger's face must be there, not plain sky.
  for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8", "end", "end2"}) {
    Bmp bmp = LoadPicture(name);
    std::set<uint32_t> colours;
    for (int y = 0; y <= 10; ++y)
      for (int x = 14; x <= 23; ++x) colours.insert(bmp.at(x, y));
    EXPECT_GE(colours.size(), 5u) << name << ".bmp has little to see in the close-up";
  }
}

TEST(GeneratedPictures, FramesDanceAndStagesProgress) {
  auto differing = [](const Bmp& a, const Bmp& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
  };
  // the two frames of a stage: a clear step, not a flicker of a few pixels
  for (int stage = 1; stage <= 4; ++stage) {
    Bmp shown_first = LoadPicture(std::to_string(2 * stage));
    Bmp stays = LoadPicture(std::to_string(2 * stage - 1));
    EXPECT_GE(differing(shown_first, stays), 100) << "stage " << stage;
  }
  // every stage's resting frame and the two end pictures differ from the one before
  const char* const kOrder[] = {"1", "3", "5", "7", "end", "end2"};
  for (size_t i = 1; i < std::size(kOrder); ++i)
    EXPECT_GE(differing(LoadPicture(kOrder[i - 1]), LoadPicture(kOrder[i])), 20)
        << kOrder[i - 1] << " -> " << kOrder[i];
}

}  // namespace
}  // namespace assets_test
