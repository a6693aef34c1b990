// The sounds in dat/: PCM files the mixer can open, of the promised lengths,
// in more than one format so that its conversion meets real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "asset_files.h"

namespace assets_test {
namespace {

struct SoundCase {
  const char* name;
  double min_seconds, max_seconds;
};

const SoundCase kCases[] = {
    {"1", 0.07, 0.13},    // the dig, about a tenth of a second
    {"at1", 0.2, 0.999},  // milestone, under a second
    {"2", 0.3, 0.999},    // late milestone fanfare, under a second
    {"3", 0.005, 0.06},   // a key click, a few tens of milliseconds
    {"4", 0.05, 0.6},     // command accepted, a short chime
};

Wav LoadSound(const std::string& name) { return ParseWav(ReadBytes(kRuntimeDir / "dat" / (name + ".wav"))); }

TEST(GeneratedSounds, AreMonoPcmOfTheirLength) {
  for (const SoundCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ".wav");
    Wav wav = LoadSound(c.name);
    EXPECT_EQ(wav.format_tag, 1) << "PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_TRUE(wav.bits == 8 || wav.bits == 16);
    EXPECT_EQ(wav.block_align, wav.bits / 8);
    EXPECT_EQ(wav.byte_rate, wav.sample_rate * wav.block_align);
    EXPECT_GE(wav.seconds(), c.min_seconds);
    EXPECT_LE(wav.seconds(), c.max_seconds);
  }
}

TEST(GeneratedSounds, ComeInMoreThanOneFormat) {
  std::set<std::pair<int, uint32_t>> formats;
  for (const SoundCase& c : kCases) {
    Wav wav = LoadSound(c.name);
    formats.insert({wav.bits, wav.sample_rate});
  }
  EXPECT_TRUE(formats.count({8, 11025})) << "no 8-bit 11025 Hz sound";
  EXPECT_TRUE(formats.count({16, 22050})) << "no 16-bit 22050 Hz sound";
}

TEST(GeneratedSounds, AreAudibleAndEndInSilence) {
  for (const SoundCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ".wav");
    Wav wav = LoadSound(c.name);
    double peak = 0;
    for (double s : wav.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GE(peak, 0.2);
    EXPECT_LT(peak, 0.99) << "reaches full scale: clipped";
    // queued sounds follow one another directly: a sound cut off mid-wave
    // would end in a pop
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_LE(std::fabs(wav.samples.back()), 0.03);
  }
}

}  // namespace
}  // namespace assets_test
