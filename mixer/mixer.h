#pragma once
// The sound system's one header for its callers: the mixer, its settings and
// its error.
//
// WaveMixer: a real-time mixer of wave sounds with channels 0-7, each playing a
// queue of waves on the output device.
//
// The game's one mixer is owned by SoundEffects (sound/sound_effects.h), which
// runs its whole life on the user-interface thread:
//   1. Construct the mixer, then SetActivated(true), then SetChannels(1).
//      Nothing catches what these throw: a MixerError here (no usable output
//      device, bad MOGU3_AUDIO* settings) is a fatal start-up error whose text
//      tells the player what is wrong and how to play without sound.
//   2. OpenWave, Play and FreeWave for the game's cues.
//   3. Collect() on every tick of the window's status timer, so that waves
//      whose last play has ended are freed even when no new cue comes.
//   4. Destroying the mixer, after the last wave is freed, stops every sound
//      and gives the device back.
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
#include <stdexcept>
#include <string>

// The one error type of the mixer: its text says what went wrong in words a
// player can act on, because a failure to start sound ends the program with
// that text on screen.
class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mixer's own settings: output rate, device period and where the mixed
// sound goes. The game never sets them; a player who needs another rate, a
// longer buffer for a slow machine, or no sound at all sets them in the
// environment before starting the program.
//
// Where the mixed output goes once the mixer is activated.
enum class AudioSink {
  Device,  // the system's wave output through SDL2 (SDL_AUDIODRIVER picks the driver)
  None,    // no device: a silent clock consumes the output in real time, so plays
           // still start and end as they would on a device
  Manual,  // no device and no clock: the owner pulls frames with WaveMixer::Pull
           // (tests and benchmarks; never chosen from the environment)
};

struct MixerSettings {
  static constexpr int kDefaultRate = 44100;
  // One device period. The audio thread mixes a whole period at a time, so a
  // cue waits for at most one period before its first sample is mixed: at 512
  // frames and 44100 Hz that is 11.6 ms, well under what a player notices
  // between pressing the button and hearing the dig.
  static constexpr int kDefaultBufferFrames = 512;
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;
  static constexpr int kMinBufferFrames = 64;
  static constexpr int kMaxBufferFrames = 8192;

  // How long the device output stays silent before it gives its device back
  // (taking it again for the next play). Long enough that a player digging
  // at an easy pace keeps one stream; short enough that the slow close on a
  // sound server is over well within three seconds of the last sound.
  static constexpr int kDefaultReleaseAfterMs = 1000;

  int rate = kDefaultRate;                   // output frames per second
  int buffer_frames = kDefaultBufferFrames;  // frames per device period, a power of two
  AudioSink sink = AudioSink::Device;
  int release_after_ms = kDefaultReleaseAfterMs;  // not read from the environment

  // Output is always 16-bit signed stereo in the machine's byte order.
  static constexpr int kChannels = 2;

  // Defaults overridden by
  //   MOGU3_AUDIO         "device" (default) or "none" (play without sound)
  //   MOGU3_AUDIO_RATE    output rate in Hz, 8000 to 192000 (default 44100)
  //   MOGU3_AUDIO_BUFFER  device period in frames, a power of two from 64 to
  //                       8192 (default 512)
  // An unset or empty variable keeps the default. Throws MixerError naming the
  // variable when a value is not understood.
  static MixerSettings FromEnvironment();

  // Throws MixerError when a field is out of range.
  void Validate() const;

  double PeriodMs() const { return 1000.0 * buffer_frames / rate; }
};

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

class WaveMixer {
 public:
  static constexpr int kChannelCount = 8;

  WaveMixer();  // settings from the environment (MixerSettings::FromEnvironment); throws MixerError
  explicit WaveMixer(const MixerSettings& settings);  // throws MixerError on bad settings
  ~WaveMixer();  // closes every channel and gives the device back
  WaveMixer(const WaveMixer&) = delete;
  WaveMixer& operator=(const WaveMixer&) = delete;

  // true takes the output device and starts the audio thread; throws MixerError
  // when there is no usable device. false stops all sound, drops every queued
  // play and gives the device back. Setting the current value does nothing.
  void SetActivated(bool on);
  bool Activated() const;
  // Bit n opens channel n (0-7). Closing a channel drops its plays. Throws on
  // bits above 7.
  void SetChannels(uint32_t mask);
  uint32_t Channels() const;

  // Loads a PCM wave file and converts it to the output format. Throws
  // MixerError for a missing, unreadable or non-PCM file; never returns an
  // empty handle.
  WaveHandle OpenWave(const std::string& path);
  // Queues the wave at the end of the channel's queue and returns at once; it
  // starts on the sample after the previous play ends and sounds loops+1
  // times. If the device was given back and cannot be taken again now, the
  // play is dropped without an error (and the next play tries again). Throws
  // MixerError when not activated, on a closed or unknown channel, negative
  // loops, an empty or freed wave, or a wave opened by a mixer of another rate.
  void Play(int channel, const WaveHandle& wave, int loops);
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
