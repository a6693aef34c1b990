#pragma once
// The consumer of the mixed sound: something that calls MixEngine::Render from
// a thread of its own, one device period at a time, from construction until
// destruction. Destruction returns only once that thread will not touch the
// engine again.
#include <memory>

#include "audio_settings.h"

class MixEngine;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

// The system's device through SDL2; throws MixerError when there is none.
std::unique_ptr<AudioOutput> OpenSdlOutput(const MixerSettings& settings, MixEngine& engine);
// No device: mixes in real time and throws the result away.
std::unique_ptr<AudioOutput> OpenNullOutput(const MixerSettings& settings, MixEngine& engine);
