// The mixer's settings as a player gives them in the environment.
#include <gtest/gtest.h>

#include <optional>

#include "mixer.h"
#include "mixer.h"
#include "wav_fixture.h"

namespace {

// One row of the table: the values of MOGU3_AUDIO, MOGU3_AUDIO_RATE and MOGU3_AUDIO_BUFFER, where
// null leaves the variable unset, and the settings expected from them.
struct EnvCase {
  const char* audio;
  const char* rate;
  const char* buffer;
  std::optional<MixerSettings> expected;  // nullopt: refused
};

// Expected settings built from the three fields the test compares; every other field keeps its
// default.
MixerSettings Make(int rate, int buffer, AudioSink sink) {
  MixerSettings s;
  s.rate = rate;
  s.buffer_frames = buffer;
  s.sink = sink;
  return s;
}

TEST(MixerSettingsFromEnvironment, ReadsValidValuesAndRefusesTheRest) {
  const auto dev = AudioSink::Device;
  // Unset and empty values both give the defaults 44100, 512 and the device. Rates 8000 and 192000
  // are accepted, and one past either end is refused. Buffers 64, 256, 512 and 8192 pass, while
  // 32, 16384 and 500 fail. Numbers with a suffix, a trailing space, a sign, a hex prefix or too
  // many digits are refused.
  const EnvCase cases[] = {
      {nullptr, nullptr, nullptr, Make(44100, 512, dev)},
      {"", "", "", Make(44100, 512, dev)},
      {"device", "48000", "256", Make(48000, 256, dev)},
      {"none", nullptr, nullptr, Make(44100, 512, AudioSink::None)},
      {nullptr, "8000", "64", Make(8000, 64, dev)},
      {nullptr, "192000", "8192", Make(192000, 8192, dev)},
      {"off", nullptr, nullptr, std::nullopt},
      {"manual", nullptr, nullptr, std::nullopt},
      {nullptr, "7999", nullptr, std::nullopt},
      {nullptr, "192001", nullptr, std::nullopt},
      {nullptr, "44.1k", nullptr, std::nullopt},
      {nullptr, "44100 ", nullptr, std::nullopt},
      {nullptr, "-44100", nullptr, std::nullopt},
      {nullptr, "99999999999999999999", nullptr, std::nullopt},
      {nullptr, nullptr, "500", std::nullopt},
      {nullptr, nullptr, "32", std::nullopt},
      {nullptr, nullptr, "16384", std::nullopt},
      {nullptr, nullptr, "0x200", std::nullopt},
  };
  for (const EnvCase& tc : cases) {
    SCOPED_TRACE(::testing::Message() << "MOGU3_AUDIO=" << (tc.audio ? tc.audio : "(unset)")
                                      << " MOGU3_AUDIO_RATE=" << (tc.rate ? tc.rate : "(unset)")
                                      << " MOGU3_AUDIO_BUFFER=" << (tc.buffer ? tc.buffer : "(unset)"));
    // ScopedEnv unsets a variable given null, so each case sees only its own three values, and all
    // three are put back at the end of the iteration.
    wavfix::ScopedEnv a("MOGU3_AUDIO", tc.audio), r("MOGU3_AUDIO_RATE", tc.rate),
        b("MOGU3_AUDIO_BUFFER", tc.buffer);
    if (!tc.expected) {
      EXPECT_THROW(MixerSettings::FromEnvironment(), MixerError);
      continue;
    }
    const MixerSettings s = MixerSettings::FromEnvironment();
    EXPECT_EQ(s.rate, tc.expected->rate);
    EXPECT_EQ(s.buffer_frames, tc.expected->buffer_frames);
    EXPECT_EQ(s.sink, tc.expected->sink);
  }
}

// Each case sets only one variable, and the error must name that variable.
TEST(MixerSettingsFromEnvironment, ErrorNamesTheVariable) {
  const char* const cases[][2] = {{"MOGU3_AUDIO_BUFFER", "lots"},
                                  {"MOGU3_AUDIO_BUFFER", "1000"},
                                  {"MOGU3_AUDIO_RATE", "1"},
                                  {"MOGU3_AUDIO", "loud"}};
  for (const auto& tc : cases) {
    wavfix::ScopedEnv env(tc[0], tc[1]);
    try {
      MixerSettings::FromEnvironment();
      ADD_FAILURE() << tc[0] << "=" << tc[1] << " accepted";
    } catch (const MixerError& e) {
      EXPECT_NE(std::string(e.what()).find(tc[0]), std::string::npos) << e.what();
    }
  }
}

// The constructor checks ranges itself. A rate of 4000 is below the lowest accepted rate, and 300,
// like 500 from the environment, is not an accepted buffer size.
TEST(MixerSettings, ConstructorRefusesSettingsOutOfRange) {
  MixerSettings rate;
  rate.rate = 4000;
  EXPECT_THROW(WaveMixer{rate}, MixerError);
  MixerSettings buffer;
  buffer.buffer_frames = 300;
  EXPECT_THROW(WaveMixer{buffer}, MixerError);
}

}  // namespace
