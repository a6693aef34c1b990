// The game's cues: PlayWave never fails towards the caller, queues each sound
// behind the last, and keeps current_wave as the cues' rules say.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "manual_mixer.h"
#include "sound_effects.h"
#include "wave_file.h"

namespace {

using Samples = std::vector<int16_t>;

// A program folder with dat/ holding the cues as distinct ramps, and the
// sound with its own mixer, one whose output the test pulls itself.
class Cues : public ::testing::Test {
 protected:
  static constexpr int kRate = ManualMixerTest::kRate;

  // The cues differ in length (300, 120 and 50 frames) and in starting value, so any misordering
  // or truncation in the mixed output shows. The constructor body runs after every member is
  // initialised, so sounds exists before the files are written.
  Cues() {
    std::filesystem::create_directory(dat());
    Write("1.wav", one);
    Write("at1.wav", at1);
    Write("3.wav", three);
  }

  std::filesystem::path dat() const { return dir.path() / "dat"; }
  void Write(const std::string& name, const Samples& s) {
    wavfix::WriteFile(dat() / name, wavfix::Pcm16(kRate, 2, s));
  }

  Samples PullFrames(std::size_t frames, std::size_t piece) { return Pulled(mix, frames, piece); }

  const Samples one = wavfix::Ramp(100, 300), at1 = wavfix::Ramp(5000, 120), three = wavfix::Ramp(-9000, 50);
  wavfix::TempDir dir;
  // Members initialise in declaration order: dir comes before sounds, so the path is ready, and
  // mix is bound only after sounds is built.
  SoundEffects sounds{dir.path(), ManualMixerTest::Settings()};
  WaveMixer& mix = sounds.mixer();
};

// Joins the cues back to back, then pads with silence_frames of stereo zeros (two samples per
// frame). This is the output expected once the mixer plays past its queue.
Samples Cat(std::initializer_list<const Samples*> parts, std::size_t silence_frames) {
  Samples out;
  for (const Samples* p : parts) out.insert(out.end(), p->begin(), p->end());
  out.insert(out.end(), silence_frames * 2, 0);
  return out;
}

TEST_F(Cues, EachCueQueuesBehindTheOneBefore) {
  sounds.PlayWave("1.wav");
  sounds.PlayWave("1.wav");
  sounds.PlayWave("at1.wav");
  Samples out = PullFrames(200, 512);
  sounds.PlayWave("3.wav");  // while the second "1.wav" sounds
  // Pulls everything that remains: all four cues, 770 frames, minus the 200 already taken, plus 5
  // frames of silence. 3.wav, queued mid-play, must still come out after at1.
  const Samples rest = PullFrames(300 + 300 + 120 + 50 - 200 + 5, 64);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(out, Cat({&one, &one, &at1, &three}, 5));
}

TEST_F(Cues, CurrentWaveFollowsTheNewestOpen) {
  EXPECT_FALSE(sounds.current_wave());
  sounds.PlayWave("1.wav");
  const WaveHandle first = sounds.current_wave();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->samples, one);
  sounds.PlayWave("at1.wav");
  ASSERT_TRUE(sounds.current_wave());
  // Each play opens a new handle rather than updating the earlier one.
  EXPECT_NE(sounds.current_wave(), first);
  EXPECT_EQ(sounds.current_wave()->samples, at1);
}

TEST_F(Cues, CuesThatCannotBeOpenedAreSilentAndKeepCurrentWave) {
  wavfix::WriteFile(dat() / "text.wav", {'h', 'e', 'l', 'l', 'o', '\n'});
  wavfix::WriteFile(dir.path() / "outside.wav", wavfix::Pcm16(kRate, 2, wavfix::Ramp(1, 10)));
  std::filesystem::create_directory(dat() / "folder.wav");
  sounds.PlayWave("1.wav");
  // Draining the first cue means Busy() afterwards reflects only the bad names.
  PullFrames(300, 512);
  const WaveHandle kept = sounds.current_wave();
  // The names cover a missing file, a file that is not a wave, a folder, an empty name, and paths
  // leading out of dat/ by a relative or an absolute path.
  for (const char* name : {"missing.wav", "text.wav", "folder.wav", "", "../outside.wav", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    sounds.PlayWave(name);  // noexcept: a throw would end the test binary
    EXPECT_EQ(sounds.current_wave(), kept);
    EXPECT_FALSE(mix.Busy());
  }
}

TEST_F(Cues, MissingDatFolderLeavesEveryCueSilent) {
  std::filesystem::remove_all(dat());
  sounds.PlayWave("1.wav");
  sounds.PlayWave("at1.wav");
  EXPECT_FALSE(sounds.current_wave());
  EXPECT_FALSE(mix.Busy());
  // With dat/ gone, PlayWave swallows the failure, while Preload reports it as MixerError.
  EXPECT_THROW(sounds.Preload(), MixerError);
}

TEST_F(Cues, FailedPlayKeepsTheNewWaveInCurrentWave) {
  // With no channels the play fails, yet the wave it opened still becomes current_wave.
  mix.SetChannels(0);
  sounds.PlayWave("at1.wav");
  ASSERT_TRUE(sounds.current_wave());
  EXPECT_EQ(sounds.current_wave()->samples, at1);
  EXPECT_FALSE(mix.Busy());
}

TEST_F(Cues, PreloadOpensWithoutPlaying) {
  sounds.Preload();
  ASSERT_TRUE(sounds.current_wave());
  EXPECT_EQ(sounds.current_wave()->samples, one);
  EXPECT_FALSE(mix.Busy());
  // Preload opens 1.wav but queues nothing, so 10 frames of output are 20 zero samples.
  EXPECT_EQ(PullFrames(10, 512), Samples(20, 0));
}

TEST_F(Cues, PreloadThrowsWhenOneWavCannotBeOpened) {
  std::filesystem::remove(dat() / "1.wav");
  EXPECT_THROW(sounds.Preload(), MixerError);
  wavfix::WriteFile(dat() / "1.wav", {'R', 'I', 'F', 'F'});
  EXPECT_THROW(sounds.Preload(), MixerError);
  // After a failed Preload no wave is current, whether the file was missing or only a truncated
  // RIFF header.
  EXPECT_FALSE(sounds.current_wave());
}

TEST_F(Cues, ReleaseDropsThePlaysOfTheCurrentWaveOnly) {
  sounds.PlayWave("3.wav");
  sounds.PlayWave("1.wav");
  sounds.PlayWave("1.wav");  // a second open: another wave, not released
  std::weak_ptr<WaveData> last = sounds.current_wave();
  sounds.Release();
  EXPECT_FALSE(sounds.current_wave());
  // Only the plays of the current wave, the second 1.wav, are dropped; 3.wav and the first 1.wav
  // still play, followed by 10 frames of silence.
  EXPECT_EQ(PullFrames(50 + 300 + 10, 512), Cat({&three, &one}, 10));
  mix.Collect();
  // Once Collect frees the finished plays, nothing holds the released wave.
  EXPECT_TRUE(last.expired());
}

TEST_F(Cues, ReleaseWithNothingOpenedOrTwiceIsQuiet) {
  sounds.Release();
  sounds.Preload();
  const WaveHandle held = sounds.current_wave();
  sounds.Release();
  // A handle held outside stays usable, but Release empties its samples.
  EXPECT_TRUE(held->samples.empty()) << "the preloaded wave is released";
  sounds.Release();
}

TEST_F(Cues, MemoryStaysFlatOverManyCues) {
  std::vector<std::weak_ptr<WaveData>> opened;
  for (int i = 0; i < 300; ++i) {
    sounds.PlayWave(i % 3 ? "3.wav" : "1.wav");
    opened.push_back(sounds.current_wave());
    if (i % 10 == 9) {
      // Every tenth cue the queue is drained (ten cues of at most 300 frames each) and collected,
      // so only the newest wave should outlive its plays.
      PullFrames(10 * 300, 512);
      mix.Collect();
    }
  }
  int alive = 0;
  for (const auto& w : opened) alive += !w.expired();
  EXPECT_EQ(alive, 1) << "only current_wave outlives its plays";
}

TEST(CuesFolder, ProgramFolderWithOrWithoutTrailingSeparator) {
  wavfix::TempDir dir;
  std::filesystem::create_directory(dir.path() / "dat");
  wavfix::WriteFile(dir.path() / "dat" / "1.wav", wavfix::Pcm16(22050, 2, wavfix::Ramp(1, 10)));
  // SoundEffects must find dat/ whether or not the program folder ends with a separator.
  for (const std::string& folder : {dir.path().string(), dir.path().string() + "/"}) {
    SCOPED_TRACE(folder);
    SoundEffects sounds(folder, ManualMixerTest::Settings());
    sounds.Preload();
    EXPECT_TRUE(sounds.current_wave());
  }
}

}  // namespace
