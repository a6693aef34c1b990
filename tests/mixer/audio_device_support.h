#pragma once
// What the tests of the mixer on SDL's drivers share.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "mixer.h"
#include "wav_fixture.h"
#include "wave_file.h"

namespace audiodev {

using namespace std::chrono_literals;

// Every variable that picks the mixer's sink or SDL's driver, cleared so that
// the machine's environment does not leak into a test.
struct CleanAudioEnv {
  wavfix::ScopedEnv audio{"MOGU3_AUDIO", nullptr};
  wavfix::ScopedEnv rate{"MOGU3_AUDIO_RATE", nullptr};
  wavfix::ScopedEnv buffer{"MOGU3_AUDIO_BUFFER", nullptr};
  wavfix::ScopedEnv driver{"SDL_AUDIODRIVER", nullptr};
};

// Plays end on the audio thread's time; this only keeps a broken mixer from
// hanging the test run.
inline bool WaitUntilIdle(WaveMixer& mix) {
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (mix.Busy()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

inline WaveHandle OpenRamp(WaveMixer& mix, const std::filesystem::path& dir, const char* name,
                           const std::vector<int16_t>& stereo) {
  const auto path = dir / name;
  wavfix::WriteFile(path, wavfix::Pcm16(uint32_t(mix.Settings().rate), 2, stereo));
  return mix.OpenWave(path.string());
}

// Finds `wave` in `out` starting at `from`: the index of its first frame.
inline std::size_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& wave, std::size_t from) {
  auto it = std::search(out.begin() + std::ptrdiff_t(from), out.end(), wave.begin(), wave.end());
  return it == out.end() ? std::string::npos : std::size_t(it - out.begin());
}

// What SDL's disk driver wrote: 16-bit stereo samples.
inline std::vector<int16_t> ReadRaw(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = wavfix::ReadFile(file);
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

}  // namespace audiodev
