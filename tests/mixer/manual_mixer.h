#pragma once
// A mixer with no device, activated with every channel open, whose output the
// test pulls itself. Its rate equals the fixtures' so that 16-bit stereo waves
// pass through unconverted and can be compared sample for sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mixer.h"
#include "wav_fixture.h"

// The next frames of a manual mixer's output, pulled in pieces of at most
// `piece` frames.
inline std::vector<int16_t> Pulled(WaveMixer& mix, std::size_t frames, std::size_t piece) {
  std::vector<int16_t> out(frames * 2, 0x5555);
  for (std::size_t at = 0; at < frames; at += piece) mix.Pull(out.data() + at * 2, std::min(piece, frames - at));
  return out;
}

class ManualMixerTest : public ::testing::Test {
 public:
  static constexpr int kRate = 22050;

  static MixerSettings Settings() {
    MixerSettings s;
    s.rate = kRate;
    s.sink = AudioSink::Manual;
    return s;
  }

 protected:
  ManualMixerTest() : mix(Settings()) {
    mix.SetActivated(true);
    mix.SetChannels(0xFF);
  }

  // Writes interleaved stereo samples as a 16-bit wave file and opens it.
  WaveHandle Open(const std::vector<int16_t>& stereo) {
    const auto path = dir.path() / ("w" + std::to_string(files++) + ".wav");
    wavfix::WriteFile(path, wavfix::Pcm16(kRate, 2, stereo));
    return mix.OpenWave(path.string());
  }

  std::vector<int16_t> PullFrames(std::size_t frames, std::size_t piece) { return Pulled(mix, frames, piece); }

  wavfix::TempDir dir;
  WaveMixer mix;
  int files = 0;
};
