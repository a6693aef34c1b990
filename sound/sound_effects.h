#pragma once
// The game's sound cues: files of the dat folder played by bare name on
// channel 0 of the mixer, one behind the other.
//
// The window owns one SoundEffects beside its TWaveMix (activated, channel 0
// open) and calls, on its user-interface thread:
//   Preload()        first thing in the start's guarded block; when it throws,
//                    the picture loads after it in that block are skipped
//   PlayWave(name)  from the dig and command handlers; never throws
//   Release()        when the window goes, before the mixer is destroyed
// Earlier waves are not released here: the mixer frees each wave nobody holds
// once its last play has ended (the window's Collect() ticks see to that).
#include <filesystem>
#include <string>

#include "wave_mix.h"

class SoundEffects {
 public:
  // program_dir: the folder of the executable; sounds are read from its dat/.
  SoundEffects(TWaveMix& mix, std::filesystem::path program_dir);

  // Opens dat/1.wav into current_wave without playing it; throws on failure.
  void Preload();
  // Opens dat/<name>, keeps it in current_wave and queues it on channel 0.
  // Never fails towards the caller: every error is dropped, and a failed open
  // leaves current_wave as it was.
  void PlayWave(const std::string& name) noexcept;
  // FreeWave(current_wave), any error dropped; current_wave is empty afterwards.
  void Release() noexcept;

  const WaveHandle& current_wave() const { return current_wave_; }

 private:
  std::string PathOf(const std::string& name) const;

  TWaveMix& mix_;
  std::filesystem::path dir_;
  WaveHandle current_wave_;
};
