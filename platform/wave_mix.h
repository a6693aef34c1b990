#pragma once
// TWaveMix: a real-time mixer of wave sounds with channels 0-7, each playing a
// queue of waves on the output device.
// (Interface fixed for the window; the implementation lives beside it.)
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WaveData;                          // a loaded wave in the output format
using WaveHandle = std::shared_ptr<WaveData>;  // empty = no wave

class TWaveMix {
 public:
  TWaveMix();   // default configuration; settings may come from the environment
  ~TWaveMix();  // closes every channel and gives the device back
  TWaveMix(const TWaveMix&) = delete;
  TWaveMix& operator=(const TWaveMix&) = delete;

  void SetActivated(bool on);      // takes the output device; throws MixerError when there is none
  bool Activated() const;
  void SetChannels(uint32_t mask);  // bit n opens channel n
  uint32_t Channels() const;

  WaveHandle OpenWave(const std::string& path, int source);  // source 1 = file; throws
  void Play(int channel, const WaveHandle& wave, void* notify, int flags, int loops);  // throws
  void FreeWave(const WaveHandle& wave);  // throws on an empty handle
};
