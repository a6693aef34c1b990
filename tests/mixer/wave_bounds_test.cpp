// What a damaged or hostile wave file can make the mixer do: take memory by
// what the file holds, whatever its headers claim, and convert a few frames
// to nothing without touching memory it does not have. Found by fuzzing
// OpenWave.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "mixer.h"
#include "wav_fixture.h"
#include "wave_file.h"

namespace {

// Watches every allocation SDL makes while it lives: the largest size asked.
class SdlAllocationWatch {
 public:
  SdlAllocationWatch() {
    SDL_GetMemoryFunctions(&old_malloc_, &old_calloc_, &old_realloc_, &old_free_);
    largest_ = 0;
    // The watchers hand out the C library's memory like SDL's own functions,
    // so memory from before or after the watch is freed the same way.
    SDL_SetMemoryFunctions(
        [](size_t n) { return Seen(n), std::malloc(n); },
        [](size_t n, size_t size) { return Seen(n * size), std::calloc(n, size); },
        [](void* p, size_t n) { return Seen(n), std::realloc(p, n); }, [](void* p) { std::free(p); });
  }
  ~SdlAllocationWatch() { SDL_SetMemoryFunctions(old_malloc_, old_calloc_, old_realloc_, old_free_); }
  static size_t largest() { return largest_; }

 private:
  static void Seen(size_t n) { largest_ = std::max(largest_, n); }
  static inline size_t largest_ = 0;
  SDL_malloc_func old_malloc_;
  SDL_calloc_func old_calloc_;
  SDL_realloc_func old_realloc_;
  SDL_free_func old_free_;
};

MixerSettings ManualAt(int rate) {
  MixerSettings s;
  s.rate = rate;
  s.sink = AudioSink::Manual;
  return s;
}

// Sets the size field of the last chunk (the data chunk of these fixtures).
std::vector<uint8_t> DataClaims(std::vector<uint8_t> file, uint32_t claimed, size_t data_size) {
  const size_t at = file.size() - data_size - (data_size & 1) - 4;
  for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(claimed >> (8 * i));
  return file;
}

TEST(WaveBounds, ChunkClaimingMoreThanTheFileHoldsLoadsWhatIsThere) {
  const std::vector<int16_t> ramp = wavfix::Ramp(100, 16);
  const std::vector<uint8_t> honest = wavfix::Pcm16(22050, 2, ramp);
  const size_t data_size = ramp.size() * 2;
  wavfix::TempDir dir;
  WaveMixer mix(ManualAt(22050));
  for (uint32_t claimed : {uint32_t(data_size + 1), 0x1C6F0028u, 0x7FFFFFF0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(claimed);
    const auto path = dir.path() / "cut.wav";
    wavfix::WriteFile(path, DataClaims(honest, claimed, data_size));
    SdlAllocationWatch watch;
    WaveHandle w = mix.OpenWave(path.string());
    EXPECT_EQ(w->samples, ramp);
    EXPECT_LT(watch.largest(), size_t(1) << 20);
  }
}

TEST(WaveBounds, WaveStretchedPastTheLimitIsRefusedBeforeItIsMade) {
  wavfix::TempDir dir;
  WaveMixer mix(ManualAt(44100));
  struct Case {
    const char* what;
    uint32_t rate;
    int frames;
    bool opens;
  } cases[] = {
      // 4000 frames at 1 Hz would be 176 400 000 frames at 44100 Hz: 705 MB.
      {"1 Hz", 1, 4000, false},
      {"100 Hz, just under the limit", 100, 38000, true},   // 16 758 000 frames, 63.9 MiB
      {"100 Hz, just over the limit", 100, 38100, false},  // 16 802 100 frames, 64.1 MiB
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir.path() / "slow.wav";
    wavfix::WriteFile(path, wavfix::Pcm8(c.rate, 1, std::vector<uint8_t>(size_t(c.frames), 200)));
    if (c.opens) {
      WaveHandle w = mix.OpenWave(path.string());
      EXPECT_LE(w->samples.size() * sizeof(int16_t), kMaxWaveBytes);
      continue;
    }
    SdlAllocationWatch watch;
    try {
      mix.OpenWave(path.string());
      ADD_FAILURE() << "opened";
    } catch (const MixerError& e) {
      EXPECT_NE(std::string(e.what()).find("too long"), std::string::npos) << e.what();
    }
    EXPECT_LT(watch.largest(), size_t(1) << 20);
  }
}

// Three frames of 48000 Hz are two and three quarters at 44100 Hz; the
// resampler may make none of them.
TEST(WaveBounds, FramesThatResampleToNothingPlayAsNothing) {
  wavfix::TempDir dir;
  WaveMixer mix(ManualAt(44100));
  mix.SetActivated(true);
  mix.SetChannels(1);
  for (int frames : {1, 2, 3}) {
    SCOPED_TRACE(frames);
    const auto path = dir.path() / "few.wav";
    std::vector<uint8_t> data;
    for (int i = 0; i < frames * 6; ++i) data.push_back(uint8_t(0x40 + i));
    wavfix::WriteFile(path, wavfix::WaveBytes({1, 2, 48000, 24, 1}, data));
    WaveHandle w = mix.OpenWave(path.string());
    EXPECT_LE(w->frames, size_t(frames));
    EXPECT_EQ(w->samples.size(), w->frames * 2);
    mix.Play(0, w, 0);
    std::vector<int16_t> out(2 * 64);
    mix.Pull(out.data(), 64);
    EXPECT_FALSE(mix.Busy());
  }
}

}  // namespace
