/*
 * WaveMixer keeps the caller's side of the mixer: it checks every request, then hands the work to
 * a MixEngine that it owns. An AudioOutput, which exists only while the mixer is activated, is
 * what drives the engine's rendering. Channels_ is a bit mask of open channels that gates Play.
 * SetChannels cancels plays on channels it closes. A play needs an activated mixer, an open
 * channel and a wave converted at settings_.rate, which is what OpenWave produces.
 */
#include "mixer.h"

#include <string>

#include "audio_output.h"
#include "mix_engine.h"
#include "wave_file.h"

namespace {

// Takes the lowest nibble first and inserts each digit at the front; the do-while gives "0x0" for
// zero, and 0x1A0 yields 0, A, 1, so "0x1A0".
std::string Hex(uint32_t v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[v & 0xF]);
    v >>= 4;
  } while (v);
  return "0x" + s;
}

// One bit for each channel number below kChannelCount; any mask bit outside it is refused.
constexpr uint32_t kAllChannels = (1u << WaveMixer::kChannelCount) - 1;

}  // namespace

WaveMixer::WaveMixer() : WaveMixer(MixerSettings::FromEnvironment()) {}

WaveMixer::WaveMixer(const MixerSettings& settings)
    : settings_(settings), engine_(std::make_unique<MixEngine>()) {
  settings_.Validate();
}

WaveMixer::~WaveMixer() {
  output_.reset();  // the audio thread stops before the queues go
}

void WaveMixer::SetActivated(bool on) {
  // Activating twice is a no-op, so a second output is never opened over the first.
  if (on == activated_) return;
  if (on) {
    switch (settings_.sink) {
      case AudioSink::Device:
        output_ = OpenSdlOutput(settings_, *engine_);
        break;
      case AudioSink::None:
        output_ = OpenNullOutput(settings_, *engine_);
        break;
      // Manual opens no output; the owner renders through Pull instead.
      case AudioSink::Manual:
        break;
    }
    activated_ = true;
  } else {
    // The output goes first, so its thread has stopped rendering before the engine is reset.
    output_.reset();
    engine_->ResetStopped();
    activated_ = false;
  }
}

bool WaveMixer::Activated() const { return activated_; }

void WaveMixer::SetChannels(uint32_t mask) {
  // Checked before any channel is cancelled, so a refused mask changes nothing.
  if (mask & ~kAllChannels) {
    throw MixerError("channel mask " + Hex(mask) + " opens channels beyond 7 (the mixer has 0 to 7)");
  }
  for (int c = 0; c < kChannelCount; ++c) {
    const uint32_t bit = 1u << c;
    // Only channels open before and closed by this mask are cancelled; others keep playing.
    if ((channels_ & bit) && !(mask & bit)) engine_->CancelChannel(c);
  }
  channels_ = mask;
}

uint32_t WaveMixer::Channels() const { return channels_; }

WaveHandle WaveMixer::OpenWave(const std::string& path) {
  engine_->Reclaim();
  return LoadWaveFile(path, settings_.rate);
}

void WaveMixer::CheckPlayable(const WaveHandle& wave, const char* operation) const {
  if (!wave) throw MixerError(std::string(operation) + ": no wave (empty handle)");
  if (wave->freed) throw MixerError(std::string(operation) + ": the wave has already been freed");
}

void WaveMixer::Play(int channel, const WaveHandle& wave, int loops) {
  if (channel < 0 || channel >= kChannelCount) {
    throw MixerError("Play: there is no channel " + std::to_string(channel) + " (0 to 7)");
  }
  CheckPlayable(wave, "Play");
  // A handle from a mixer set to another rate would play at the wrong speed.
  if (wave->rate != settings_.rate) {
    throw MixerError("Play: the wave was converted for " + std::to_string(wave->rate) +
                     " Hz, this mixer plays at " + std::to_string(settings_.rate) + " Hz");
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

void WaveMixer::FreeWave(const WaveHandle& wave) {
  CheckPlayable(wave, "FreeWave");
  // Marked before cancelling, so CheckPlayable refuses any later Play of this handle.
  wave->freed = true;
  engine_->CancelWave(wave.get());
  // Frees the samples now if no play record holds them any more; otherwise
  // the last record to be reclaimed does it.
  engine_->Reclaim();
  if (wave->live_plays == 0) {
    // Swapping with an empty vector releases the capacity too, which clear would keep.
    std::vector<int16_t>().swap(wave->samples);
    wave->frames = 0;
  }
}

void WaveMixer::Collect() {
  engine_->Reclaim();
  if (output_) output_->Tick(engine_->Busy());
}

bool WaveMixer::Busy() const { return engine_->Busy(); }

void WaveMixer::Pull(int16_t* out, std::size_t frames) {
  // With any other sink an output thread renders, and a second caller would race it.
  if (settings_.sink != AudioSink::Manual) {
    throw MixerError("Pull: this mixer's output goes to its own audio thread");
  }
  engine_->Render(out, frames);
}

const MixerSettings& WaveMixer::Settings() const { return settings_; }

MixStats WaveMixer::Stats() const {
  MixStats s = engine_->Stats();
  if (output_) {
    // Output figures are filled only while an output exists.
    s.output_held = output_->Held();
    s.output_opens = output_->Opens();
  }
  return s;
}
