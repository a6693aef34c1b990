// Opening wave files: conversion to the output format with the whole length
// kept, and refusal of everything that is not a readable PCM wave.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "manual_mixer.h"
#include "wave_file.h"

namespace {

// Builds mixer settings at the given output rate with AudioSink::Manual; every mixer in this file
// is made from it.
MixerSettings ManualAt(int rate) {
  MixerSettings s;
  s.rate = rate;
  s.sink = AudioSink::Manual;
  return s;
}

// One wave file and its expected result: in_frames, in_rate and out_rate give the output length,
// and left and right give the settled levels.
struct ConversionCase {
  const char* what;
  std::vector<uint8_t> file;
  int in_frames;
  int in_rate;
  int out_rate;
  int16_t left, right;  // the level each output channel settles at
};

// Repeats one frame, given as one value per channel, frames times; the channel count is
// frame.size(), so {8000, -3000} with 777 frames makes a 1554-sample stereo file.
std::vector<uint8_t> Const16(uint32_t rate, int frames, std::vector<int16_t> frame) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) s.insert(s.end(), frame.begin(), frame.end());
  return wavfix::Pcm16(rate, uint16_t(frame.size()), s);
}

class WaveConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(WaveConversion, KeepsTheFullLengthAndTheLevelOfEachChannel) {
  const ConversionCase& tc = GetParam();
  wavfix::TempDir dir;
  const auto path = dir.path() / "in.wav";
  wavfix::WriteFile(path, tc.file);
  WaveMixer mix(ManualAt(tc.out_rate));
  WaveHandle w = mix.OpenWave(path.string());
  ASSERT_TRUE(w);

  // The expected length is the input length scaled by the rate ratio and truncated, computed in
  // int64_t before dividing. For example, 1001 * 48000 / 11025 = 4358.04 gives 4358 frames, and
  // 1000 * 44100 / 48000 = 918.75 gives 918.
  const std::size_t expected_frames = std::size_t(int64_t(tc.in_frames) * tc.out_rate / tc.in_rate);
  EXPECT_EQ(w->frames, expected_frames);
  // Output is always two samples per frame, even for the mono cases. The ASSERT stops the test
  // before the loop below could index past samples.
  ASSERT_EQ(w->samples.size(), expected_frames * 2);
  EXPECT_EQ(w->rate, tc.out_rate);

  // The resampler rings at both ends; between them every frame holds the
  // input's level, and the very last frame is still part of the sound.
  const std::size_t n = w->frames;
  // Only the middle is checked: the first and last eighth are skipped (for n = 918, frames 114 to
  // 803), and each sample may be within 64 of the level.
  for (std::size_t i = n / 8; i < n - n / 8; ++i) {
    ASSERT_NEAR(w->samples[2 * i], tc.left, 64) << "frame " << i;
    ASSERT_NEAR(w->samples[2 * i + 1], tc.right, 64) << "frame " << i;
  }
  // Uses the left channel only: the last frame must keep more than an eighth of the level's
  // magnitude, so a length that was kept but filled with silence at the end fails.
  EXPECT_GT(std::abs(w->samples[2 * (n - 1)]), std::abs(tc.left) / 8);
}

// An 8-bit sample of 200 lies 72 steps above the unsigned midpoint 128.
constexpr int16_t kU8Level = int16_t(72 * 32767 / 128);

// Each case becomes its own test, named by the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Formats, WaveConversion,
    ::testing::Values(
        ConversionCase{"8-bit mono 11025 Hz, 4x", wavfix::Pcm8(11025, 1, std::vector<uint8_t>(1000, 200)),
                       1000, 11025, 44100, kU8Level, kU8Level},
        ConversionCase{"8-bit mono 11025 Hz, odd ratio", wavfix::Pcm8(11025, 1, std::vector<uint8_t>(1001, 200)),
                       1001, 11025, 48000, kU8Level, kU8Level},
        ConversionCase{"16-bit mono 22050 Hz", Const16(22050, 2205, {-12000}), 2205, 22050, 44100, -12000,
                       -12000},
        ConversionCase{"16-bit stereo 22050 Hz", Const16(22050, 777, {8000, -3000}), 777, 22050, 48000, 8000,
                       -3000},
        ConversionCase{"16-bit stereo 48000 Hz, down", Const16(48000, 1000, {5000, 6000}), 1000, 48000,
                       44100, 5000, 6000}),
    [](const auto& info) {
      std::string name;
      // Every byte that is not a letter or digit becomes '_', so "8-bit mono 11025 Hz, 4x" is
      // named 8_bit_mono_11025_Hz__4x. The cast to uint8_t keeps isalnum's argument in range for
      // bytes above 0x7F.
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
      return name;
    });

// With input and output at 22050 Hz and 16-bit stereo, the samples must equal the ramp exactly,
// whichever way the format is tagged or however the chunks are laid out.
TEST(WaveLoad, MatchingFormatsPassThroughUnchanged) {
  const std::vector<int16_t> ramp = wavfix::Ramp(-500, 1234);
  std::vector<uint8_t> data;
  for (int16_t v : ramp) wavfix::Put16(data, uint16_t(v));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"plain PCM", wavfix::WaveBytes({1, 2, 22050, 16, 1}, data)},
      {"extensible PCM", wavfix::WaveBytes({0xFFFE, 2, 22050, 16, 1}, data)},
      {"chunk before the data", wavfix::WaveBytes({1, 2, 22050, 16, 1}, data, true)},
  };
  // A single mixer and folder serve every case, and each case overwrites x.wav before opening it.
  wavfix::TempDir dir;
  WaveMixer mix(ManualAt(22050));
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    const auto path = dir.path() / "x.wav";
    wavfix::WriteFile(path, tc.file);
    WaveHandle w = mix.OpenWave(path.string());
    EXPECT_EQ(w->samples, ramp);
  }
}

// Every case must throw MixerError, and its message must contain the full path that was opened.
TEST(WaveLoad, BadFilesThrowNamingTheFile) {
  wavfix::TempDir dir;
  const std::vector<uint8_t> good = wavfix::Pcm16(22050, 2, wavfix::Ramp(0, 100));
  const std::vector<uint8_t> sixteen_bytes(16, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } files[] = {
      {"empty", {}},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', ' ', 'f', 'i', 'l', 'e', '\n'}},
      {"RIFF of another kind", [] {
         std::vector<uint8_t> b = wavfix::Pcm16(22050, 2, wavfix::Ramp(0, 10));
         // Bytes 8 to 11 hold the RIFF form type; replacing them with "AVI " leaves a well-formed
         // RIFF file that is not a wave file.
         b[8] = 'A', b[9] = 'V', b[10] = 'I', b[11] = ' ';
         return b;
       }()},
      {"cut inside the format chunk", std::vector<uint8_t>(good.begin(), good.begin() + 28)},
      {"no format chunk", [] {
         std::vector<uint8_t> b;
         wavfix::PutTag(b, "RIFF");
         // The RIFF size 12 covers "WAVE" plus the 8-byte header of an empty data chunk, so the
         // file is consistent but has no format chunk.
         wavfix::Put32(b, 12);
         wavfix::PutTag(b, "WAVE");
         wavfix::PutTag(b, "data");
         wavfix::Put32(b, 0);
         return b;
       }()},
      {"IEEE float", wavfix::WaveBytes({3, 1, 22050, 32, 1}, sixteen_bytes)},
      {"MS ADPCM", wavfix::WaveBytes({2, 1, 22050, 4, 1}, sixteen_bytes)},
      {"a-law", wavfix::WaveBytes({6, 1, 22050, 8, 1}, sixteen_bytes)},
      {"extensible float", wavfix::WaveBytes({0xFFFE, 1, 22050, 32, 3}, sixteen_bytes)},
      {"no channels", wavfix::WaveBytes({1, 0, 22050, 16, 1}, sixteen_bytes)},
      {"zero rate", wavfix::WaveBytes({1, 1, 0, 16, 1}, sixteen_bytes)},
  };
  WaveMixer mix(ManualAt(22050));
  // Fails the test if OpenWave returns at all. Otherwise it checks that the error text names the
  // path.
  auto expect_refused = [&](const std::string& path) {
    try {
      mix.OpenWave(path);
      ADD_FAILURE() << "opened";
    } catch (const MixerError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  };
  for (const Case& tc : files) {
    SCOPED_TRACE(tc.what);
    // Each file is named after its case, so a message naming some other path does not pass.
    const auto path = dir.path() / (std::string(tc.what) + ".wav");
    wavfix::WriteFile(path, tc.bytes);
    expect_refused(path.string());
  }
  // A path that does not exist and a folder with a .wav name must be refused the same way.
  SCOPED_TRACE("missing or a folder");
  expect_refused((dir.path() / "missing.wav").string());
  std::filesystem::create_directory(dir.path() / "folder.wav");
  expect_refused((dir.path() / "folder.wav").string());
}

// A wave whose data chunk is empty still opens, with zero frames. It is played on channel 0 first,
// and then b is played on the same channel. The pull must give b straight away followed by zeros,
// so the empty wave added nothing to the output.
TEST_F(ManualMixerTest, WaveWithNoSamplesPlaysAsNothing) {
  const auto path = dir.path() / "empty-data.wav";
  wavfix::WriteFile(path, wavfix::Pcm16(kRate, 2, {}));
  WaveHandle none = mix.OpenWave(path.string());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->frames, 0u);
  const std::vector<int16_t> b = wavfix::Ramp(40, 10);
  WaveHandle wb = Open(b);
  mix.Play(0, none, 1000000);
  mix.Play(0, wb, 0);
  std::vector<int16_t> expected = b;
  expected.insert(expected.end(), 2, 0);
  EXPECT_EQ(PullFrames(11, 512), expected);
}

}  // namespace
