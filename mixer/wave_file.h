#pragma once
// A wave loaded from a file and converted once, at open time, to the mixer's
// output format (16-bit signed stereo at the output rate), so that the audio
// thread only ever adds ready samples.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mixer.h"

struct WaveData {
  std::vector<int16_t> samples;  // interleaved left, right
  std::size_t frames = 0;        // samples.size() / 2 until the wave is freed
  int rate = 0;                  // output rate the samples were converted to

  // Kept by the mixer on the thread that calls it, never by the audio thread.
  int live_plays = 0;  // plays queued whose records the mixer has not reclaimed yet
  bool freed = false;  // FreeWave has been called: the handle may not be played again
};

// The most a wave may take once converted: 64 MiB, six minutes at 44100 Hz.
// The game's sounds last a fraction of a second; the limit keeps a damaged
// or foreign file from taking the machine's memory.
inline constexpr std::size_t kMaxWaveBytes = std::size_t(64) << 20;

// Reads a PCM wave file and converts it to 16-bit stereo at out_rate.
// Throws MixerError naming the file when it is missing, unreadable, not a
// RIFF/WAVE file, not PCM, damaged, or larger than kMaxWaveBytes once
// converted. A wave with no samples is valid and plays as nothing.
WaveHandle LoadWaveFile(const std::string& path, int out_rate);

// The same from bytes already in memory; name is only used in messages.
WaveHandle DecodeWave(const std::vector<uint8_t>& bytes, int out_rate, const std::string& name);
