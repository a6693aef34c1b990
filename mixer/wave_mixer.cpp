#include "wave_mix.h"

#include <string>

#include "audio_engine.h"
#include "audio_output.h"
#include "wave_data.h"

namespace {

std::string Hex(uint32_t v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v);
  return "0x" + s;
}

constexpr uint32_t kAllChannels = (1u << TWaveMix::kChannelCount) - 1;

}  // namespace

TWaveMix::TWaveMix() : TWaveMix(MixerSettings::FromEnvironment()) {}

TWaveMix::TWaveMix(const MixerSettings& settings)
    : settings_(settings), engine_(std::make_unique<MixEngine>()) {
  settings_.Validate();
}

TWaveMix::~TWaveMix() {
  output_.reset();  // the audio thread stops before the queues go
}

void TWaveMix::SetActivated(bool on) {
  if (on == activated_) return;
  if (on) {
    switch (settings_.sink) {
      case AudioSink::Device:
        output_ = OpenSdlOutput(settings_, *engine_);
        break;
      case AudioSink::None:
        output_ = OpenNullOutput(settings_, *engine_);
        break;
      case AudioSink::Manual:
        break;
    }
    activated_ = true;
  } else {
    output_.reset();
    engine_->ResetStopped();
    activated_ = false;
  }
}

bool TWaveMix::Activated() const { return activated_; }

void TWaveMix::SetChannels(uint32_t mask) {
  if (mask & ~kAllChannels) {
    throw MixerError("channel mask " + Hex(mask) + " opens channels beyond 7 (the mixer has 0 to 7)");
  }
  for (int c = 0; c < kChannelCount; ++c) {
    const uint32_t bit = 1u << c;
    if ((channels_ & bit) && !(mask & bit)) engine_->CancelChannel(c);
  }
  channels_ = mask;
}

uint32_t TWaveMix::Channels() const { return channels_; }

WaveHandle TWaveMix::OpenWave(const std::string& path, int source) {
  if (source != 1) {
    throw MixerError("OpenWave: source " + std::to_string(source) +
                     " is not supported (only 1, a file)");
  }
  engine_->Reclaim();
  return LoadWaveFile(path, settings_.rate);
}

void TWaveMix::CheckPlayable(const WaveHandle& wave, const char* operation) const {
  if (!wave) throw MixerError(std::string(operation) + ": no wave (empty handle)");
  if (wave->freed) throw MixerError(std::string(operation) + ": the wave has already been freed");
}

void TWaveMix::Play(int channel, const WaveHandle& wave, void* notify, int flags, int loops) {
  if (channel < 0 || channel >= kChannelCount) {
    throw MixerError("Play: there is no channel " + std::to_string(channel) + " (0 to 7)");
  }
  CheckPlayable(wave, "Play");
  if (wave->rate != settings_.rate) {
    throw MixerError("Play: the wave was converted for " + std::to_string(wave->rate) +
                     " Hz, this mixer plays at " + std::to_string(settings_.rate) + " Hz");
  }
  if (notify != nullptr) throw MixerError("Play: end-of-play notification is not supported");
  if (flags != 0) {
    throw MixerError("Play: flags " + std::to_string(flags) +
                     " are not supported (only 0: queue behind the channel's plays)");
  }
  if (loops < 0) throw MixerError("Play: loops " + std::to_string(loops) + " is negative");
  if (!activated_) throw MixerError("Play: the mixer is not activated");
  if (!(channels_ & (1u << channel))) {
    throw MixerError("Play: channel " + std::to_string(channel) + " is not open");
  }
  engine_->Reclaim();
  engine_->Enqueue(channel, wave, loops);
  // Nothing renders without an output, so what is queued can go at once.
  if (output_ && !output_->Wake()) engine_->ResetStopped();
}

void TWaveMix::FreeWave(const WaveHandle& wave) {
  CheckPlayable(wave, "FreeWave");
  wave->freed = true;
  engine_->CancelWave(wave.get());
  // Frees the samples now if no play record holds them any more; otherwise
  // the last record to be reclaimed does it.
  engine_->Reclaim();
  if (wave->live_plays == 0) {
    std::vector<int16_t>().swap(wave->samples);
    wave->frames = 0;
  }
}

void TWaveMix::Collect() {
  engine_->Reclaim();
  if (output_) output_->Tick(engine_->Busy());
}

bool TWaveMix::Busy() const { return engine_->Busy(); }

void TWaveMix::Pull(int16_t* out, std::size_t frames) {
  if (settings_.sink != AudioSink::Manual) {
    throw MixerError("Pull: this mixer's output goes to its own audio thread");
  }
  engine_->Render(out, frames);
}

const MixerSettings& TWaveMix::Settings() const { return settings_; }

MixStats TWaveMix::Stats() const {
  MixStats s = engine_->Stats();
  if (output_) {
    s.output_held = output_->Held();
    s.output_opens = output_->Opens();
  }
  return s;
}
