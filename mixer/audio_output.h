#pragma once
// The consumer of the mixed sound: something that calls MixEngine::Render from
// a thread of its own, one device period at a time, while there is something
// to play. Destruction returns only once that thread will not touch the
// engine again.
//
// Neither kind keeps a thread busy while nothing plays: the device output
// gives its device back after a spell of silence and takes it again for the
// next play; the null output's clock stops while the queues are empty.
#include <memory>

#include "mixer.h"

class MixEngine;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Owner's thread, right after a play was queued: makes sure something will
  // consume it. False when no output can be had now; nothing renders then,
  // and the caller drops what is queued.
  virtual bool Wake() = 0;
  // Owner's thread, often (the window's 50 ms timer): busy tells whether any
  // play is queued or sounding, so that the output can let go of what it
  // holds once it has been silent for a while.
  virtual void Tick(bool busy) = 0;
  // Whether the output holds its device (or runs its clock) right now.
  virtual bool Held() const = 0;
  // Times the device was taken, the start included.
  virtual int Opens() const = 0;
};

// The system's device through SDL2; throws MixerError when there is none.
std::unique_ptr<AudioOutput> OpenSdlOutput(const MixerSettings& settings, MixEngine& engine);
// No device: mixes in real time and throws the result away.
std::unique_ptr<AudioOutput> OpenNullOutput(const MixerSettings& settings, MixEngine& engine);
