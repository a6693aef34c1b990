// The mixer pulled directly, without a device: what comes out must be the
// queued waves, sample for sample, in order, joined without gap or overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manual_mixer.h"
#include "wave_file.h"

namespace {

using Samples = std::vector<int16_t>;

// Joins the interleaved stereo samples of each part in order, then adds `silence_frames` frames of
// zeros at two samples per frame; for example, a 64-frame wave with 6 silent frames gives 128 + 12
// = 140 samples.
Samples Cat(std::initializer_list<const Samples*> parts, std::size_t silence_frames = 0) {
  Samples out;
  for (const Samples* p : parts) out.insert(out.end(), p->begin(), p->end());
  out.insert(out.end(), silence_frames * 2, 0);
  return out;
}

// A wave whose left and right samples all hold v, with two samples per frame.
Samples Constant(int16_t v, int frames) { return Samples(std::size_t(frames) * 2, v); }

class MixerQueue : public ManualMixerTest {};

// Pull sizes that cut waves at every kind of place: single frames, sizes that
// do not divide the waves, the usual period, and more than the mixer's own
// piece size.
class MixerJoin : public ManualMixerTest, public ::testing::WithParamInterface<std::size_t> {};

// The one-frame wave b makes two joins fall a single frame apart. The pull covers all four plays
// (300 + 1 + 777 + 300 frames) plus 50 frames that must be silent, whatever the piece size.
TEST_P(MixerJoin, QueuedPlaysComeOutWholeInOrderAndJoined) {
  const std::size_t piece = GetParam();
  const Samples a = wavfix::Ramp(1000, 300), b = wavfix::Ramp(5000, 1), c = wavfix::Ramp(9000, 777);
  WaveHandle wa = Open(a), wb = Open(b), wc = Open(c);
  for (const WaveHandle* w : {&wa, &wb, &wc, &wa}) mix.Play(0, *w, 0);

  EXPECT_EQ(PullFrames(300 + 1 + 777 + 300 + 50, piece), Cat({&a, &b, &c, &a}, 50));
  EXPECT_FALSE(mix.Busy());
}

// The second play is queued after 250 of a's 900 frames. The rest of the output must be a's last
// 650 frames, then c's 400, then 10 silent frames.
TEST_P(MixerJoin, PlayQueuedWhileAnotherSoundsStartsOnTheNextSample) {
  const std::size_t piece = GetParam();
  const Samples a = wavfix::Ramp(1000, 900), c = wavfix::Ramp(9000, 400);
  WaveHandle wa = Open(a), wc = Open(c);
  mix.Play(0, wa, 0);
  Samples out = PullFrames(250, piece);
  mix.Play(0, wc, 0);
  Samples rest = PullFrames(650 + 400 + 10, piece);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(out, Cat({&a, &c}, 10));
}

// An idle channel gives 100 silent frames. The 64-frame wave queued next must fill the first 64 of
// the following 70 frames, with the last 6 silent.
TEST_P(MixerJoin, PlayOnAnIdleChannelStartsAtTheNextPulledFrame) {
  const std::size_t piece = GetParam();
  const Samples b = wavfix::Ramp(300, 64);
  WaveHandle wb = Open(b);
  EXPECT_EQ(PullFrames(100, piece), Constant(0, 100));
  mix.Play(0, wb, 0);
  EXPECT_EQ(PullFrames(70, piece), Cat({&b}, 6));
}

INSTANTIATE_TEST_SUITE_P(PullSizes, MixerJoin, ::testing::Values(1, 7, 64, 512, 1024, 1500, 5000));

// Two loops sound the 33-frame wave three times (99 frames), then b's 5 frames, then one silent
// frame, pulled in pieces of 16.
TEST_F(MixerQueue, LoopsRepeatTheWaveBeforeTheNextPlay) {
  const Samples a = wavfix::Ramp(100, 33), b = wavfix::Ramp(7000, 5);
  WaveHandle wa = Open(a), wb = Open(b);
  mix.Play(0, wa, 2);
  mix.Play(0, wb, 0);
  EXPECT_EQ(PullFrames(33 * 3 + 5 + 1, 16), Cat({&a, &a, &a, &b}, 1));
}

// Each case plays one 40-frame constant wave per channel and expects their sum clamped to the
// 16-bit range, followed by one silent frame. Eight channels at 32767 add up to 262136, which
// clamps to 32767. Each case's waves end within its 41 frames, so the next case starts on idle
// channels.
TEST_F(MixerQueue, ChannelsAreSummedAndOnlyTheSumIsSaturated) {
  struct Case {
    std::vector<int16_t> levels;  // one constant wave per channel
    int16_t expected;
  };
  const Case cases[] = {
      {{1000, -300}, 700},
      {{30000, 30000}, 32767},
      {{-30000, -30000}, -32768},
      // Clipping after each channel would give 32767 - 30000 = 2767.
      {{20000, 20000, -30000}, 10000},
      {{32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}, 32767},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(::testing::PrintToString(tc.levels));
    std::vector<WaveHandle> waves;
    for (std::size_t ch = 0; ch < tc.levels.size(); ++ch) {
      waves.push_back(Open(Constant(tc.levels[ch], 40)));
      mix.Play(int(ch), waves.back(), 0);
    }
    const Samples expected = Constant(tc.expected, 40);
    EXPECT_EQ(PullFrames(41, 512), Cat({&expected}, 1));
  }
}

// Channel 0 queues a, c, a with three loops, then b; channel 1 queues a alone. For the first 100
// frames both channels sound a, so each of its first 200 samples comes out doubled.
TEST_F(MixerQueue, FreeWaveDropsItsSoundingAndQueuedPlaysOnly) {
  const Samples a = wavfix::Ramp(1000, 400), b = wavfix::Ramp(5000, 20), c = wavfix::Ramp(9000, 30);
  WaveHandle wa = Open(a), wb = Open(b), wc = Open(c);
  mix.Play(0, wa, 0);
  mix.Play(0, wc, 0);
  mix.Play(0, wa, 3);
  mix.Play(1, wa, 0);
  mix.Play(0, wb, 0);
  Samples doubled(a.begin(), a.begin() + 200);
  for (int16_t& v : doubled) v = int16_t(v * 2);
  EXPECT_EQ(PullFrames(100, 100), doubled) << "channels 0 and 1 both sound the wave";

  // Freeing a ends its plays on both channels and its queued looped play. Channel 0 then gives c's
  // 30 frames, b's 20 frames and 10 silent frames, which are the 60 frames pulled here.
  mix.FreeWave(wa);
  // The audio side may still be reading the wave until it has moved on.
  EXPECT_EQ(wa->frames, 400u);
  EXPECT_EQ(PullFrames(60, 512), Cat({&c, &b}, 10));
  mix.Collect();
  EXPECT_TRUE(wa->samples.empty());
  EXPECT_FALSE(mix.Busy());
}

// Refused here: an empty handle, a second free of the same wave, and a play of a freed wave.
TEST_F(MixerQueue, FreedOrEmptyHandlesAreRefused) {
  WaveHandle w = Open(wavfix::Ramp(1, 10));
  EXPECT_THROW(mix.FreeWave(WaveHandle()), MixerError);
  mix.FreeWave(w);
  EXPECT_TRUE(w->samples.empty()) << "a wave with no plays is released at once";
  EXPECT_THROW(mix.FreeWave(w), MixerError);
  EXPECT_THROW(mix.Play(0, w, 0), MixerError);
  EXPECT_FALSE(mix.Busy());
}

// Only channel 0 is open. Each bad call must throw and leave the mixer idle. The 20 silent frames
// at the end show that nothing was queued.
TEST_F(MixerQueue, BadPlayCallsThrowAndQueueNothing) {
  mix.SetChannels(0x1);
  WaveHandle w = Open(wavfix::Ramp(1, 10));
  struct Case {
    const char* what;
    int channel;
    bool empty_wave;
    int loops;
  };
  const Case cases[] = {
      {"closed channel", 1, false, 0},
      {"last closed channel", 7, false, 0},
      {"channel past the last", 8, false, 0},
      {"negative channel", -1, false, 0},
      {"empty handle", 0, true, 0},
      {"negative loops", 0, false, -1},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    EXPECT_THROW(mix.Play(tc.channel, tc.empty_wave ? WaveHandle() : w, tc.loops),
                 MixerError);
    EXPECT_FALSE(mix.Busy());
  }
  EXPECT_EQ(PullFrames(20, 512), Constant(0, 20));
}

// Bit 8 lies past the eight channels, so the mask is refused. After two plays on channel 3 and 10
// pulled frames, clearing bit 3 gives 0xF7 and silences both the sounding play and the queued one.
// Reopening the channel lets a new play sound all 50 frames.
TEST_F(MixerQueue, ChannelMaskOpensAndClosesChannels) {
  EXPECT_THROW(mix.SetChannels(0x100), MixerError);
  EXPECT_EQ(mix.Channels(), 0xFFu) << "a refused mask changes nothing";

  const Samples a = wavfix::Ramp(1000, 50);
  WaveHandle wa = Open(a);
  mix.Play(3, wa, 0);
  mix.Play(3, wa, 0);
  PullFrames(10, 512);
  mix.SetChannels(0xFF & ~(1u << 3));
  EXPECT_EQ(mix.Channels(), 0xF7u);
  EXPECT_THROW(mix.Play(3, wa, 0), MixerError);
  EXPECT_EQ(PullFrames(100, 512), Constant(0, 100)) << "closing a channel ends its plays";

  mix.SetChannels(0xFF);
  mix.Play(3, wa, 0);
  EXPECT_EQ(PullFrames(51, 512), Cat({&a}, 1));
}

// Deactivating drops the queued play, so reactivating brings back no sound.
TEST_F(MixerQueue, InactiveMixerRefusesPlaysAndDeactivationEndsThem) {
  WaveHandle w = Open(wavfix::Ramp(1, 100));
  mix.Play(0, w, 0);
  mix.SetActivated(false);
  EXPECT_FALSE(mix.Activated());
  EXPECT_FALSE(mix.Busy());
  EXPECT_THROW(mix.Play(0, w, 0), MixerError);
  mix.SetActivated(true);
  EXPECT_EQ(PullFrames(100, 512), Constant(0, 100));
}

// Two 100-frame plays of the same wave, with the test's handle gone. At frame 150 the second play
// is halfway through, so Collect keeps the wave; at frame 200 it has ended, and Collect releases
// it.
TEST_F(MixerQueue, AWaveIsReleasedOnlyAfterItsLastPlayHasEnded) {
  std::weak_ptr<WaveData> gone;
  {
    WaveHandle w = Open(wavfix::Ramp(1, 100));
    gone = w;
    mix.Play(0, w, 0);
    mix.Play(0, w, 0);
  }
  PullFrames(150, 64);
  mix.Collect();
  EXPECT_FALSE(gone.expired()) << "its second play is still sounding";
  PullFrames(50, 64);
  mix.Collect();
  EXPECT_TRUE(gone.expired());
}

// Each 30-frame wave is pulled to its end before the next is opened. After Collect, the only wave
// left alive is the one `current` still holds.
TEST_F(MixerQueue, ManyCuesKeepOnlyTheWavesStillHeldOrPlaying) {
  std::vector<std::weak_ptr<WaveData>> opened;
  WaveHandle current;
  for (int i = 0; i < 200; ++i) {
    current = Open(wavfix::Ramp(i, 30));
    opened.push_back(current);
    mix.Play(0, current, 0);
    PullFrames(30, 512);
  }
  mix.Collect();
  int alive = 0;
  for (const auto& w : opened) alive += !w.expired();
  EXPECT_EQ(alive, 1) << "only the handle still held stays";
}

// Open writes the wave at 22050 and opens it through the fixture's mixer. The second mixer runs at
// 44100 and must refuse to play it.
TEST_F(MixerQueue, WaveOfAnotherRateIsRefused) {
  MixerSettings other = Settings();
  other.rate = 44100;
  WaveMixer mix2(other);
  mix2.SetActivated(true);
  mix2.SetChannels(1);
  EXPECT_THROW(mix2.Play(0, Open(wavfix::Ramp(1, 10)), 0), MixerError);
}

// The first 64 frames fall inside a's 100, so only one play has started. a ends 100 − 64 = 36
// frames into the second 64-frame pull, which is where b starts.
TEST_F(MixerQueue, StatsTellWhereTheNewestPlayStarted) {
  WaveHandle a = Open(wavfix::Ramp(1, 100)), b = Open(wavfix::Ramp(500, 10));
  mix.Play(0, a, 0);
  mix.Play(0, b, 0);
  PullFrames(64, 512);
  EXPECT_EQ(mix.Stats().plays_started, 1u);
  PullFrames(64, 64);
  EXPECT_EQ(mix.Stats().plays_started, 2u);
  EXPECT_EQ(mix.Stats().last_start_offset, 36u);
}

}  // namespace
