#pragma once
// The game's sound: one mixer, owned here for its whole life, and the cues,
// files of the dat folder played by bare name on its channel 0, one behind
// the other.
//
// The window owns one SoundEffects and calls, on its user-interface thread:
//   the constructor  while the window is built; a MixerError is a fatal
//                    start-up error (no device, bad MOGU3_AUDIO* settings)
//   Preload()        first thing in the start's guarded block; when it throws,
//                    the picture loads after it in that block are skipped
//   PlayWave(name)   from the dig and command handlers; never throws
//   Collect()        on every tick of the status timer
//   the destructor   when the window goes
// Earlier waves are not released here: the mixer frees each wave nobody holds
// once its last play has ended (Collect sees to that).
#include <filesystem>
#include <string>

#include "mixer.h"

class SoundEffects {
 public:
  // program_dir: the folder of the executable; sounds are read from its dat/.
  // Builds the mixer with the settings from the environment (or the given
  // ones), activates it and opens channel 0. Throws MixerError.
  explicit SoundEffects(std::filesystem::path program_dir);
  SoundEffects(std::filesystem::path program_dir, const MixerSettings& settings);
  // Release(), then the mixer stops every sound and gives the device back.
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // Opens dat/1.wav into current_wave without playing it; throws on failure.
  void Preload();
  // Opens dat/<name>, keeps it in current_wave and queues it on channel 0.
  // Never fails towards the caller: every error is dropped, and a failed open
  // leaves current_wave as it was.
  void PlayWave(const std::string& name) noexcept;
  // Frees what has finished playing; gives the device back after a silence.
  void Collect() { mixer_.Collect(); }
  // FreeWave(current_wave), any error dropped; current_wave is empty afterwards.
  void Release() noexcept;

  const WaveHandle& current_wave() const { return current_wave_; }
  // For tests and benchmarks: what the mixer has done, and its output.
  WaveMixer& mixer() { return mixer_; }
  const WaveMixer& mixer() const { return mixer_; }

 private:
  std::string PathOf(const std::string& name) const;

  WaveMixer mixer_;
  std::filesystem::path dir_;
  WaveHandle current_wave_;
};
