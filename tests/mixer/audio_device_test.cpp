// The mixer on a real audio thread through SDL: no device at all, SDL's dummy
// driver, and SDL's disk driver, whose output file shows exactly what the
// callback produced.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "audio_device_support.h"
#include "mixer.h"
#include "wav_fixture.h"
#include "wave_file.h"

namespace {

using namespace std::chrono_literals;
using namespace audiodev;

TEST(AudioDevice, NoUsableDeviceFailsActivationWithAMessageThatSaysWhatToDo) {
  CleanAudioEnv env;
  const char* const drivers[] = {"mogu3-no-such-driver", "disk-but-not-really"};
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", driver);
    WaveMixer mix;
    try {
      mix.SetActivated(true);
      ADD_FAILURE() << "activated without a device";
    } catch (const MixerError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("No wave output devices available"), std::string::npos) << text;
      EXPECT_NE(text.find("MOGU3_AUDIO=none"), std::string::npos) << text;
    }
    EXPECT_FALSE(mix.Activated());
  }
}

TEST(AudioDevice, DummyDriverPlaysThroughTheAudioThreadAndFreesOnTheOwnersSide) {
  CleanAudioEnv env;
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "dummy");
  wavfix::TempDir dir;
  WaveMixer mix;
  mix.SetActivated(true);
  mix.SetChannels(1);
  ASSERT_TRUE(mix.Activated());
  std::weak_ptr<WaveData> gone;
  {
    WaveHandle w = OpenRamp(mix, dir.path(), "a.wav", wavfix::Ramp(1, 2000));
    gone = w;
    mix.Play(0, w, 1);
  }
  int16_t frame[2];
  EXPECT_THROW(mix.Pull(frame, 1), MixerError) << "the device's thread is the only consumer";
  ASSERT_TRUE(WaitUntilIdle(mix));
  EXPECT_EQ(mix.Stats().plays_started, 1u);
  mix.Collect();
  EXPECT_TRUE(gone.expired());

  // The device can be given back and taken again.
  mix.SetActivated(false);
  mix.SetActivated(true);
  mix.Play(0, OpenRamp(mix, dir.path(), "b.wav", wavfix::Ramp(1, 500)), 0);
  ASSERT_TRUE(WaitUntilIdle(mix));
  EXPECT_EQ(mix.Stats().plays_started, 2u);
}

// SDL would otherwise take SIGINT and SIGTERM for its own event queue, which
// nothing reads, and the game could not be stopped.
TEST(AudioDevice, TakingTheDeviceLeavesTheProcessSignalsAlone) {
  CleanAudioEnv env;
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "dummy");
  const auto handler = [](int signal) {
    struct sigaction action{};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
  };
  ASSERT_EQ(handler(SIGINT), SIG_DFL);
  ASSERT_EQ(handler(SIGTERM), SIG_DFL);
  WaveMixer mix;
  mix.SetActivated(true);
  ASSERT_TRUE(mix.Activated());
  EXPECT_EQ(handler(SIGINT), SIG_DFL);
  EXPECT_EQ(handler(SIGTERM), SIG_DFL);
}

TEST(AudioDevice, NoneSinkPlaysOnTimeWithoutAnyDevice) {
  CleanAudioEnv env;
  wavfix::ScopedEnv none("MOGU3_AUDIO", "none");
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "mogu3-no-such-driver");
  wavfix::TempDir dir;
  WaveMixer mix;
  mix.SetActivated(true);
  mix.SetChannels(1);
  std::weak_ptr<WaveData> gone;
  {
    WaveHandle w = OpenRamp(mix, dir.path(), "a.wav", wavfix::Ramp(1, 3000));
    gone = w;
    mix.Play(0, w, 0);
    mix.Play(0, w, 0);
  }
  ASSERT_TRUE(WaitUntilIdle(mix));
  EXPECT_EQ(mix.Stats().plays_started, 2u);
  mix.Collect();
  EXPECT_TRUE(gone.expired());
}

// The owner queues, frees and collects while the audio thread mixes and moves
// on; under a sanitizer this is where a race or an early free would show.
TEST(AudioDevice, CuesFreesAndCollectsRacingTheAudioThreadLeaveNothingBehind) {
  wavfix::TempDir dir;
  MixerSettings settings;
  settings.rate = 48000;
  settings.buffer_frames = 64;
  settings.sink = AudioSink::None;
  WaveMixer mix(settings);
  mix.SetActivated(true);
  mix.SetChannels(0x0F);
  std::vector<std::weak_ptr<WaveData>> opened;
  WaveHandle previous;
  for (int i = 0; i < 600; ++i) {
    WaveHandle w = OpenRamp(mix, dir.path(), "w.wav", wavfix::Ramp(i, 24 + i % 40));
    opened.push_back(w);
    mix.Play(i % 4, w, i % 3);
    if (i % 5 == 0 && previous) mix.FreeWave(previous);
    if (i % 7 == 0) mix.SetChannels(i % 14 ? 0x0F : 0x0E);
    if (i % 7 == 0) mix.SetChannels(0x0F);
    if (i % 3 == 0) mix.Collect();
    previous = (i % 5 == 4) ? w : WaveHandle();
  }
  ASSERT_TRUE(WaitUntilIdle(mix));
  previous.reset();
  mix.Collect();
  for (std::size_t i = 0; i < opened.size(); ++i) EXPECT_TRUE(opened[i].expired()) << "wave " << i;
}

TEST(AudioDevice, DiskDriverOutputHoldsEachPlayWholeInOrderAndJoined) {
  CleanAudioEnv env;
  wavfix::TempDir dir;
  const auto raw = dir.path() / "out.raw";
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "disk");
  wavfix::ScopedEnv file("SDL_DISKAUDIOFILE", raw.c_str());
  MixerSettings settings;
  settings.rate = 22050;
  settings.buffer_frames = 256;
  const std::vector<int16_t> a = wavfix::Ramp(1000, 6000), b = wavfix::Ramp(20000, 1700),
                             c = wavfix::Ramp(-30000, 400);
  {
    WaveMixer mix(settings);
    mix.SetActivated(true);
    mix.SetChannels(1);
    WaveHandle wa = OpenRamp(mix, dir.path(), "a.wav", a), wb = OpenRamp(mix, dir.path(), "b.wav", b),
               wc = OpenRamp(mix, dir.path(), "c.wav", c);
    // Queued within microseconds, long before the first play ends.
    for (const WaveHandle* w : {&wa, &wb, &wc, &wa}) mix.Play(0, *w, 0);
    // A blocked owner thread must not hold up the sound.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(WaitUntilIdle(mix));
    mix.SetActivated(false);  // the last period reaches the file before the device closes
  }

  const std::vector<int16_t> out = ReadRaw(raw);

  std::vector<int16_t> expected;
  for (const auto* w : {&a, &b, &c, &a}) expected.insert(expected.end(), w->begin(), w->end());
  const std::size_t at = Find(out, expected, 0);
  ASSERT_NE(at, std::string::npos) << "the four plays are not in the output back to back";
  EXPECT_EQ(at % 2, 0u) << "output frames are misaligned";
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + std::ptrdiff_t(at), [](int16_t v) { return v == 0; }))
      << "something sounded before the first play";
  EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(at + expected.size()), out.end(),
                          [](int16_t v) { return v == 0; }))
      << "something sounded after the last play";
}

}  // namespace
