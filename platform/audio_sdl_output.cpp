#include <SDL.h>

#include <cstdint>
#include <string>

#include "audio_engine.h"
#include "audio_output.h"
#include "wave_error.h"

namespace {

[[noreturn]] void ThrowNoDevice(const std::string& why) {
  throw MixerError("No wave output devices available (" + why +
                   "). Set MOGU3_AUDIO=none to play without sound.");
}

class SdlOutput final : public AudioOutput {
 public:
  SdlOutput(const MixerSettings& settings, MixEngine& engine) {
    // Starting SDL's audio would otherwise take SIGINT and SIGTERM for SDL's
    // own event queue, which nothing here reads: the program could then not be
    // stopped. Its signals are the program's own business.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) ThrowNoDevice(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = settings.rate;
    want.format = AUDIO_S16SYS;
    want.channels = MixerSettings::kChannels;
    want.samples = static_cast<Uint16>(settings.buffer_frames);
    want.callback = &SdlOutput::Callback;
    want.userdata = &engine;
    SDL_AudioSpec have{};
    // No changes allowed: the callback always gets exactly the format the
    // waves were converted to, and SDL adapts it to the hardware if needed.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      const std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      ThrowNoDevice(why);
    }
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlOutput() override {
    // Waits for a callback in progress; afterwards none will start.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void SDLCALL Callback(void* engine, Uint8* stream, int len) {
    static_cast<MixEngine*>(engine)->Render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<std::size_t>(len) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlOutput(const MixerSettings& settings, MixEngine& engine) {
  return std::make_unique<SdlOutput>(settings, engine);
}
