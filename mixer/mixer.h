#pragma once
// TWaveMix: a real-time mixer of wave sounds with channels 0-7, each playing a
// queue of waves on the output device.
//
// How the window uses it, all on the user-interface thread:
//   1. While the window is built: construct TWaveMix, then SetActivated(true),
//      then SetChannels(1). Nothing catches what these throw: a MixerError here
//      (no usable output device, bad MOGU3_AUDIO* settings) is a fatal start-up
//      error whose text tells the player what is wrong and how to play without
//      sound.
//   2. SoundEffects (sound/sound_effects.h) opens and queues the game's cues
//      through OpenWave, Play and FreeWave.
//   3. Collect() on every tick of the window's 50 ms timer, so that waves whose
//      last play has ended are freed even when no new cue comes.
//   4. Destroying the mixer, after SoundEffects::Release, stops every sound and
//      gives the device back.
//
// Threads: one thread (the owner's) calls every member; the mixer starts its own
// audio thread while activated. That thread only reads samples converted at
// open time and never allocates, frees, opens files or waits for the owner; the
// owner never waits for it except while the device is opened or closed. Waves
// and play records are freed on the owner's thread, by Collect and by the
// other calls, once the audio thread has passed them.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "audio_settings.h"
#include "wave_error.h"  // MixerError

struct WaveData;                               // a loaded wave in the output format
using WaveHandle = std::shared_ptr<WaveData>;  // empty = no wave

class MixEngine;
class AudioOutput;

// What the audio side has done, for diagnostics and benchmarks.
struct MixStats {
  uint64_t plays_started = 0;  // plays whose first sample has been mixed
  // When the newest play's first sample was mixed: the start of the mixing
  // call that held it, and its frame offset inside that call's output.
  std::chrono::steady_clock::time_point last_start{};
  std::size_t last_start_offset = 0;
  // The output: whether it holds its device (or runs its clock) now, and how
  // often the device has been taken, the start included.
  bool output_held = false;
  int output_opens = 0;
};

class TWaveMix {
 public:
  static constexpr int kChannelCount = 8;

  TWaveMix();  // settings from the environment (MixerSettings::FromEnvironment); throws MixerError
  explicit TWaveMix(const MixerSettings& settings);  // throws MixerError on bad settings
  ~TWaveMix();  // closes every channel and gives the device back
  TWaveMix(const TWaveMix&) = delete;
  TWaveMix& operator=(const TWaveMix&) = delete;

  // true takes the output device and starts the audio thread; throws MixerError
  // when there is no usable device. false stops all sound, drops every queued
  // play and gives the device back. Setting the current value does nothing.
  void SetActivated(bool on);
  bool Activated() const;
  // Bit n opens channel n (0-7). Closing a channel drops its plays. Throws on
  // bits above 7.
  void SetChannels(uint32_t mask);
  uint32_t Channels() const;

  // source 1 = a file: loads a PCM wave and converts it to the output format.
  // Throws MixerError for any other source and for a missing, unreadable or
  // non-PCM file; never returns an empty handle.
  WaveHandle OpenWave(const std::string& path, int source);
  // Queues the wave at the end of the channel's queue and returns at once; it
  // starts on the sample after the previous play ends and sounds loops+1
  // times. If the device was given back and cannot be taken again now, the
  // play is dropped without an error (and the next play tries again). notify must be null and flags 0 (no other play options exist
  // here). Throws MixerError when not activated, on a closed or unknown
  // channel, an empty or freed wave, or a wave opened by a mixer of another
  // rate.
  void Play(int channel, const WaveHandle& wave, void* notify, int flags, int loops);
  // Drops every queued or sounding play of the wave on every channel, then
  // releases its samples (at once, or on the owner's thread as soon as the
  // audio thread has let go of them). The handle may not be played again.
  // Throws MixerError on an empty or already freed handle.
  void FreeWave(const WaveHandle& wave);

  // Frees what the audio thread has finished with, and gives the device back
  // once nothing has played for MixerSettings::release_after_ms (the next
  // play takes it again). Cheap; call it often.
  void Collect();
  // True while any play is queued or sounding.
  bool Busy() const;

  // AudioSink::Manual only: mixes the next frames into out (interleaved
  // stereo, frames * 2 values) exactly as the audio thread would. Call it from
  // one thread at a time. Throws MixerError for the other sinks.
  void Pull(int16_t* out, std::size_t frames);

  const MixerSettings& Settings() const;
  MixStats Stats() const;

 private:
  void CheckPlayable(const WaveHandle& wave, const char* operation) const;

  MixerSettings settings_;
  bool activated_ = false;
  uint32_t channels_ = 0;
  std::unique_ptr<MixEngine> engine_;
  std::unique_ptr<AudioOutput> output_;
};
