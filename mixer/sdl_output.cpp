#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "audio_output.h"
#include "mix_engine.h"
#include "mixer.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ThrowNoDevice(const std::string& why) {
  throw MixerError("No wave output devices available (" + why +
                   "). Set MOGU3_AUDIO=none to play without sound.");
}

// Closes devices on a thread of its own: on PulseAudio SDL_CloseAudioDevice
// waits for the server to drain the stream, which takes up to two seconds
// after a short play. The thread sleeps while there is nothing to close.
class DeviceCloser {
 public:
  DeviceCloser() : thread_([this] { Run(); }) {}
  ~DeviceCloser() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();  // closes whatever is still waiting first
  }

  void Close(SDL_AudioDeviceID device) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(device);
      ++pending_;
    }
    wake_.notify_one();
  }

  // Waits until every device handed over is closed; false when there was
  // none to wait for.
  bool WaitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (pending_ == 0) return false;
    done_.wait(lock, [this] { return pending_ == 0; });
    return true;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      const SDL_AudioDeviceID device = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      SDL_CloseAudioDevice(device);
      lock.lock();
      if (--pending_ == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<SDL_AudioDeviceID> waiting_;
  int pending_ = 0;  // handed over and not yet closed
  bool stop_ = false;
  std::thread thread_;
};

class SdlOutput final : public AudioOutput {
 public:
  SdlOutput(const MixerSettings& settings, MixEngine& engine)
      : settings_(settings), engine_(engine), release_after_(std::chrono::milliseconds(settings.release_after_ms)) {
    // Starting SDL's audio would otherwise take SIGINT and SIGTERM for SDL's
    // own event queue, which nothing here reads: the program could then not be
    // stopped. Its signals are the program's own business.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) ThrowNoDevice(SDL_GetError());
    // The start takes the device, so that a machine without one refuses to
    // start at once rather than playing every sound into nothing.
    std::string why;
    if (!Open(why)) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      ThrowNoDevice(why);
    }
  }

  ~SdlOutput() override {
    // Waits for a callback in progress; afterwards none will start.
    if (device_) SDL_CloseAudioDevice(device_);
    closer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Wake() override {
    quiet_since_.reset();
    if (device_) return true;
    // A device that went away while we were silent (a server restarted, a
    // headset unplugged) is simply opened anew here; if that fails, this play
    // stays silent and the next one tries again.
    std::string why;
    if (Open(why)) return true;
    // Drivers with one device only (SDL's dummy and disk, JACK) refuse a
    // second open until the one being given back is closed; their close is
    // quick. Sound servers take a new stream at once and never get here.
    if (closer_ && closer_->WaitUntilDone()) return Open(why);
    return false;
  }

  void Tick(bool busy) override {
    if (!device_) return;
    const auto now = Clock::now();
    if (busy || !quiet_since_) {
      quiet_since_ = busy ? std::optional<Clock::time_point>() : now;
      return;
    }
    if (now - *quiet_since_ >= release_after_) Release();
  }

  bool Held() const override { return device_ != 0; }
  int Opens() const override { return opens_; }

 private:
  bool Open(std::string& why) {
    SDL_AudioSpec want{};
    want.freq = settings_.rate;
    want.format = AUDIO_S16SYS;
    want.channels = MixerSettings::kChannels;
    want.samples = static_cast<Uint16>(settings_.buffer_frames);
    want.callback = &SdlOutput::Callback;
    want.userdata = &engine_;
    SDL_AudioSpec have{};
    // No changes allowed: the callback always gets exactly the format the
    // waves were converted to, and SDL adapts it to the hardware if needed.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      why = SDL_GetError();
      return false;
    }
    ++opens_;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // Gives the device back while nothing plays. Pausing takes the device's
  // lock, so once it returns the device's thread will not call into the
  // engine again and a device opened next may; the slow close itself
  // happens on the closer's thread.
  void Release() {
    SDL_PauseAudioDevice(device_, 1);
    if (!closer_) closer_ = std::make_unique<DeviceCloser>();
    closer_->Close(device_);
    device_ = 0;
    quiet_since_.reset();
  }

  static void SDLCALL Callback(void* engine, Uint8* stream, int len) {
    static_cast<MixEngine*>(engine)->Render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<std::size_t>(len) / 4);
  }

  const MixerSettings settings_;
  MixEngine& engine_;
  const Clock::duration release_after_;
  SDL_AudioDeviceID device_ = 0;
  int opens_ = 0;
  std::optional<Clock::time_point> quiet_since_;  // when the owner first saw nothing playing
  std::unique_ptr<DeviceCloser> closer_;          // started at the first release
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlOutput(const MixerSettings& settings, MixEngine& engine) {
  return std::make_unique<SdlOutput>(settings, engine);
}
