// WaveMixer::OpenWave on any bytes in a sound file, then one play of whatever it
// accepted, mixed to its end. The mixer runs without a device: the fuzzer
// pulls the frames the audio thread would.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mixer.h"
#include "scratch_file.h"
#include "wave_file.h"

namespace {

WaveMixer& Mixer() {
  static WaveMixer* mix = [] {
    MixerSettings settings;
    settings.sink = AudioSink::Manual;
    auto* m = new WaveMixer(settings);
    m->SetActivated(true);
    m->SetChannels(1);
    return m;
  }();
  return *mix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file("1.wav");
  file.Write(data, size);
  WaveMixer& mix = Mixer();
  WaveHandle wave;
  try {
    wave = mix.OpenWave(file.path().string());
  } catch (const MixerError&) {
    return 0;
  }
  if (!wave) std::abort();  // never an empty handle
  if (wave->samples.size() != wave->frames * MixerSettings::kChannels) std::abort();
  if (wave->rate != mix.Settings().rate) std::abort();

  // A few bytes at a low rate open as seconds of sound; mixing those to the
  // end would only slow the search down, so the long ones are just opened.
  constexpr size_t kPlayedFrames = size_t(1) << 16;
  constexpr size_t kPiece = 4096;
  if (wave->frames <= kPlayedFrames) {
    mix.Play(0, wave, 0);
    std::vector<int16_t> out(kPiece * MixerSettings::kChannels);
    size_t pulled = 0;
    while (mix.Busy()) {
      mix.Pull(out.data(), kPiece);
      pulled += kPiece;
      if (pulled > wave->frames + kPiece) std::abort();  // a play that never ends
    }
  }
  mix.FreeWave(wave);
  mix.Collect();
  return 0;
}
