// The output lets go of its device while nothing plays and takes it again for
// the next play; the null sink's clock stops while nothing plays. On SDL's
// dummy driver, and on its disk driver, whose file shows what was played
// after each new open (every open starts the file afresh) and whose open
// fails when the file cannot be written, which stands in for a sound server
// that has gone away.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio_device_support.h"

namespace {

using namespace audiodev;

// Ticks as the window's timer does until the output has let go, or gives up
// (only so that a broken mixer cannot hang the run).
bool CollectUntilReleased(WaveMixer& mix) {
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (mix.Stats().output_held) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    mix.Collect();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

MixerSettings Quick(AudioSink sink) {
  MixerSettings s;
  s.rate = 22050;
  s.buffer_frames = 256;
  s.sink = sink;
  s.release_after_ms = 20;
  return s;
}

TEST(AudioRelease, DeviceIsKeptWhilePlayingGivenBackWhenSilentAndTakenAgainForTheNextPlay) {
  CleanAudioEnv env;
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "dummy");
  wavfix::TempDir dir;
  WaveMixer mix(Quick(AudioSink::Device));
  mix.SetActivated(true);
  mix.SetChannels(1);
  EXPECT_TRUE(mix.Stats().output_held) << "the start takes the device";
  EXPECT_EQ(mix.Stats().output_opens, 1);

  // Half a second of sound, ticked all along: never given back mid-play.
  WaveHandle longer = OpenRamp(mix, dir.path(), "long.wav", wavfix::Ramp(3, 11025));
  mix.Play(0, longer, 0);
  while (mix.Busy()) {
    mix.Collect();
    ASSERT_TRUE(mix.Stats().output_held) << "the device was given back while a play was sounding";
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(CollectUntilReleased(mix)) << "the device was kept while silent";

  // Played again at once, while the release may still be closing the old
  // device, and again after the next release.
  for (int round = 2; round <= 3; ++round) {
    SCOPED_TRACE(round);
    mix.Play(0, OpenRamp(mix, dir.path(), "b.wav", wavfix::Ramp(round, 500)), 0);
    EXPECT_TRUE(mix.Stats().output_held);
    EXPECT_EQ(mix.Stats().output_opens, round);
    ASSERT_TRUE(WaitUntilIdle(mix));
    EXPECT_EQ(mix.Stats().plays_started, uint64_t(round));
    ASSERT_TRUE(CollectUntilReleased(mix));
  }
  mix.Collect();
  longer.reset();
}

TEST(AudioRelease, PlaysAfterARetakeJoinWholeAndAVanishedDeviceSilencesOnlyThePlaysMadeWhileGone) {
  CleanAudioEnv env;
  wavfix::TempDir dir;
  const auto raw = dir.path() / "out.raw";
  wavfix::ScopedEnv sdl("SDL_AUDIODRIVER", "disk");
  auto file = std::make_unique<wavfix::ScopedEnv>("SDL_DISKAUDIOFILE", raw.c_str());
  const std::vector<int16_t> a = wavfix::Ramp(1000, 3000), b = wavfix::Ramp(20000, 1700),
                             c = wavfix::Ramp(-30000, 400), lost = wavfix::Ramp(5, 900);
  WaveMixer mix(Quick(AudioSink::Device));
  mix.SetActivated(true);
  mix.SetChannels(1);
  WaveHandle wa = OpenRamp(mix, dir.path(), "a.wav", a), wb = OpenRamp(mix, dir.path(), "b.wav", b),
             wc = OpenRamp(mix, dir.path(), "c.wav", c);
  mix.Play(0, wa, 0);
  ASSERT_TRUE(WaitUntilIdle(mix));
  ASSERT_TRUE(CollectUntilReleased(mix));

  // The device cannot be had: the play is dropped, silently and at once.
  file.reset();
  file = std::make_unique<wavfix::ScopedEnv>("SDL_DISKAUDIOFILE", (dir.path() / "gone" / "out.raw").c_str());
  std::weak_ptr<WaveData> dropped;
  {
    WaveHandle w = OpenRamp(mix, dir.path(), "lost.wav", lost);
    dropped = w;
    EXPECT_NO_THROW(mix.Play(0, w, 0));
  }
  EXPECT_FALSE(mix.Busy()) << "a play that cannot sound stays queued";
  EXPECT_FALSE(mix.Stats().output_held);
  mix.Collect();
  EXPECT_TRUE(dropped.expired()) << "the dropped play's wave was kept";

  // Back again: the next plays take it anew and join without a gap.
  file.reset();
  file = std::make_unique<wavfix::ScopedEnv>("SDL_DISKAUDIOFILE", raw.c_str());
  for (const WaveHandle* w : {&wb, &wc, &wa, &wb}) mix.Play(0, *w, 0);
  EXPECT_EQ(mix.Stats().output_opens, 2);
  ASSERT_TRUE(WaitUntilIdle(mix));
  mix.SetActivated(false);  // the last period reaches the file before the device closes

  const std::vector<int16_t> out = ReadRaw(raw);
  std::vector<int16_t> expected;
  for (const auto* w : {&b, &c, &a, &b}) expected.insert(expected.end(), w->begin(), w->end());
  const std::size_t at = Find(out, expected, 0);
  ASSERT_NE(at, std::string::npos) << "the plays after the retake are not in the output back to back";
  EXPECT_EQ(at % 2, 0u) << "output frames are misaligned";
  auto silent = [](auto from, auto to) { return std::all_of(from, to, [](int16_t v) { return v == 0; }); };
  EXPECT_TRUE(silent(out.begin(), out.begin() + std::ptrdiff_t(at))) << "something sounded before them";
  EXPECT_TRUE(silent(out.begin() + std::ptrdiff_t(at + expected.size()), out.end()))
      << "something sounded after them";
}

// Context switches of every thread but the calling one: each is a wake-up.
long long OtherThreadsWakeups() {
  long long n = 0;
  const std::string self = std::to_string(gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos) n += std::stoll(line.substr(line.find(':') + 1));
  }
  return n;
}

TEST(AudioRelease, NoneSinkClockSleepsWhileNothingPlaysAndWakesForTheNextPlay) {
  CleanAudioEnv env;
  wavfix::TempDir dir;
  WaveMixer mix(Quick(AudioSink::None));
  mix.SetActivated(true);
  mix.SetChannels(1);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    mix.Play(0, OpenRamp(mix, dir.path(), "a.wav", wavfix::Ramp(round, 700)), 0);
    ASSERT_TRUE(WaitUntilIdle(mix)) << "a play after a quiet spell never ended";
    EXPECT_EQ(mix.Stats().plays_started, uint64_t(round));
    ASSERT_TRUE(CollectUntilReleased(mix)) << "the clock went on after the last play";
    const long long before = OtherThreadsWakeups();
    std::this_thread::sleep_for(100ms);  // four periods of a running clock
    EXPECT_EQ(OtherThreadsWakeups(), before) << "a thread woke while nothing played";
  }
}

}  // namespace
