// What a sound source means: where voices sit in time, how they fade, and
// that the noise is the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth.h"
#include "wav_file.h"

namespace {

std::vector<double> Render(const std::string& text) { return RenderSound(ParseSoundRecipe(text, "test")); }

double Peak(const std::vector<double>& s, size_t from, size_t to) {
  double peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

TEST(Synthesis, VoicesSoundWhereTheyAreAndTheSoundEndsWithTheLast) {
  std::vector<double> s = Render(
      "format 16 10000\n"
      "voice square at 0.1 len 0.1 freq 500 vol 0.5\n"
      "voice triangle at 0.3 len 0.05 freq 250 vol 0.8\n");
  ASSERT_EQ(s.size(), 3500u);
  EXPECT_EQ(Peak(s, 0, 1000), 0.0);
  EXPECT_NEAR(Peak(s, 1000, 2000), 0.5, 1e-9);
  EXPECT_EQ(Peak(s, 2000, 3000), 0.0);
  EXPECT_NEAR(Peak(s, 3000, 3500), 0.8, 0.01);
}

TEST(Synthesis, SquarePitchAndDutyShowInTheWave) {
  // 1000 Hz at 8000 Hz: 8 samples a period; duty 0.25 keeps 2 of them high
  std::vector<double> s = Render("format 16 8000\nvoice square len 0.5 freq 1000 duty 0.25 attack 0 release 0\n");
  int high = 0, rises = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    high += s[i] > 0;
    rises += i > 0 && s[i] > 0 && s[i - 1] <= 0;
  }
  EXPECT_EQ(high, 1000);
  EXPECT_EQ(rises, 499);  // the first period starts high without a rise
}

TEST(Synthesis, FadesEndAtSilence) {
  for (const char* fade : {"hold", "linear", "quad"}) {
    std::vector<double> s =
        Render(std::string("format 16 22050\nvoice square len 0.2 freq 300 vol 1 fade ") + fade + "\n");
    EXPECT_NEAR(Peak(s, 0, 1000), 1.0, 0.05) << fade;
    EXPECT_LT(std::fabs(s.back()), 0.01) << fade;
  }
}

TEST(Synthesis, NoiseDependsOnItsSeedOnly) {
  const std::string a = "format 8 11025\nvoice noise len 0.05 freq 11025 vol 1 seed 5\n";
  const std::string b = "format 8 11025\nvoice noise len 0.05 freq 11025 vol 1 seed 6\n";
  EXPECT_EQ(Render(a), Render(a));
  EXPECT_NE(Render(a), Render(b));
  // and it is noise: many different values, both signs
  std::vector<double> s = Render(a);
  std::sort(s.begin(), s.end());
  EXPECT_GT(std::unique(s.begin(), s.end()) - s.begin(), 300);
  EXPECT_LT(s.front(), -0.5);
  EXPECT_GT(s.back(), 0.5);
}

TEST(WavEncoding, ClipsAndPadsAsRiffRequires) {
  std::vector<uint8_t> wav = EncodeWavMono({8, 11025}, {0.0, 2.0, -2.0});
  ASSERT_EQ(wav.size(), 44u + 3 + 1);  // odd data is followed by a pad byte
  EXPECT_EQ(wav[4] | wav[5] << 8, int(wav.size()) - 8);
  EXPECT_EQ(wav[40], 3);  // data size excludes the pad
  EXPECT_EQ(wav[44], 128);
  EXPECT_EQ(wav[45], 255);
  EXPECT_EQ(wav[46], 1);

  std::vector<uint8_t> wide = EncodeWavMono({16, 22050}, {1.5, -1.5});
  EXPECT_EQ(int16_t(wide[44] | wide[45] << 8), 32767);
  EXPECT_EQ(int16_t(wide[46] | wide[47] << 8), -32767);
}

}  // namespace
