#include "sound_effects.h"

#include <utility>

namespace {

constexpr int kChannel = 0;

}  // namespace

SoundEffects::SoundEffects(std::filesystem::path program_dir)
    : SoundEffects(std::move(program_dir), MixerSettings::FromEnvironment()) {}

SoundEffects::SoundEffects(std::filesystem::path program_dir, const MixerSettings& settings)
    : mixer_(settings), dir_(std::move(program_dir)) {
  mixer_.SetActivated(true);
  mixer_.SetChannels(1u << kChannel);
}

SoundEffects::~SoundEffects() { Release(); }

std::string SoundEffects::PathOf(const std::string& name) const {
  // Only a bare file name: a name with a folder part or an absolute path would
  // otherwise reach outside dat/.
  const std::filesystem::path bare(name);
  if (name.empty() || bare.has_parent_path() || bare.is_absolute() || name == "." || name == "..") {
    throw MixerError("\"" + name + "\" is not the bare name of a sound file");
  }
  return (dir_ / "dat" / bare).string();
}

void SoundEffects::Preload() { current_wave_ = mixer_.OpenWave(PathOf("1.wav")); }

void SoundEffects::PlayWave(const std::string& name) noexcept {
  try {
    WaveHandle wave = mixer_.OpenWave(PathOf(name));
    current_wave_ = std::move(wave);
    mixer_.Play(kChannel, current_wave_, 0);
  } catch (...) {
    // A cue that cannot sound must not disturb the dig or key press behind it.
  }
}

void SoundEffects::Release() noexcept {
  try {
    mixer_.FreeWave(current_wave_);
  } catch (...) {
    // Nothing was ever opened, or the wave is already gone: nothing to give back.
  }
  current_wave_.reset();
}
