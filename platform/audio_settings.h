#pragma once
// The mixer's own settings: output rate, device period and where the mixed
// sound goes. The game never sets them; a player who needs another rate, a
// longer buffer for a slow machine, or no sound at all sets them in the
// environment before starting the program.
#include <cstdint>
#include <string>

// Where the mixed output goes once the mixer is activated.
enum class AudioSink {
  Device,  // the system's wave output through SDL2 (SDL_AUDIODRIVER picks the driver)
  None,    // no device: a silent clock consumes the output in real time, so plays
           // still start and end as they would on a device
  Manual,  // no device and no clock: the owner pulls frames with TWaveMix::Pull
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
