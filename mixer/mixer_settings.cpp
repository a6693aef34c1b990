/*
 * Reads the mixer's settings from the environment and checks them. FromEnvironment picks the sink,
 * then passes each number through ReadNumber, which parses it and applies the same range check
 * that Validate uses, prefixing any error with the variable and its text.
 */
#include "mixer.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Clearing the lowest set bit leaves zero only for powers of two: 512 & 511 is 0, 500 & 499 is
// not.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

void CheckRate(int rate) {
  if (rate < MixerSettings::kMinRate || rate > MixerSettings::kMaxRate) {
    throw MixerError("audio rate " + std::to_string(rate) + " Hz is out of range (" +
                     std::to_string(MixerSettings::kMinRate) + " to " +
                     std::to_string(MixerSettings::kMaxRate) + ")");
  }
}

void CheckBuffer(int frames) {
  if (frames < MixerSettings::kMinBufferFrames || frames > MixerSettings::kMaxBufferFrames ||
      !IsPowerOfTwo(frames)) {
    throw MixerError("audio buffer of " + std::to_string(frames) +
                     " frames is not a power of two from " +
                     std::to_string(MixerSettings::kMinBufferFrames) + " to " +
                     std::to_string(MixerSettings::kMaxBufferFrames));
  }
}

// Whole decimal numbers only: "44100x" or "4.41e4" are refused rather than
// read as something the player did not mean.
int ReadNumber(const char* name, void (*check)(int), int fallback) {
  const std::string text = Env(name);
  if (text.empty()) return fallback;
  const std::string where = std::string(name) + "=\"" + text + "\": ";
  // strtol signals overflow only through errno, so it must start at zero.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Refuses anything above 10,000,000 before the cast to int, and refuses trailing text such as
  // the x in "44100x".
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0 || v > 10'000'000) {
    throw MixerError(where + "not a whole number");
  }
  try {
    check(static_cast<int>(v));
  } catch (const MixerError& e) {
    // A rate of 4000 ends up as MOGU3_AUDIO_RATE="4000": followed by the range message.
    throw MixerError(where + e.what());
  }
  return static_cast<int>(v);
}

}  // namespace

void MixerSettings::Validate() const {
  CheckRate(rate);
  CheckBuffer(buffer_frames);
}

MixerSettings MixerSettings::FromEnvironment() {
  MixerSettings s;
  const std::string sink = Env("MOGU3_AUDIO");
  // An unset variable and an empty one both keep the device.
  if (sink.empty() || sink == "device") {
    s.sink = AudioSink::Device;
  } else if (sink == "none") {
    s.sink = AudioSink::None;
  } else {
    throw MixerError("MOGU3_AUDIO=\"" + sink + "\": not understood (use \"device\" or \"none\")");
  }
  s.rate = ReadNumber("MOGU3_AUDIO_RATE", &CheckRate, s.rate);
  s.buffer_frames = ReadNumber("MOGU3_AUDIO_BUFFER", &CheckBuffer, s.buffer_frames);
  return s;
}
