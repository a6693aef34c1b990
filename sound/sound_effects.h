#pragma once
// The game's sound cues: files of the dat folder played by bare name on
// channel 0 of the mixer, one behind the other.
#include <filesystem>
#include <string>

#include "wave_mix.h"

class SoundEffects {
 public:
  SoundEffects(TWaveMix& mix, std::filesystem::path program_dir);

  // Opens dat/1.wav into current_wave without playing it; throws on failure.
  void Preload();
  // Never fails towards the caller.
  void PlayWave(const std::string& name) noexcept;
  // FreeWave(current_wave), any error dropped.
  void Release() noexcept;

  const WaveHandle& current_wave() const { return current_wave_; }

 private:
  TWaveMix& mix_;
  std::filesystem::path dir_;
  WaveHandle current_wave_;
};
