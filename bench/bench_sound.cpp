// How the game's sound behaves at the mixer's default settings:
//   1. the delay from PlayWave to the first output sample of the cue, beside
//      one device period, the longest a cue should wait to be heard;
//   2. the process's memory after 10 cues and after 10,000 cues, the first
//      being the reference the second is compared with.
// Options: --cues N (default 10000), --latency-cues N (default 50).
// The real-thread latency uses SDL's dummy driver unless SDL_AUDIODRIVER says
// otherwise.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "mixer.h"
#include "sound_effects.h"
#include "table_row.h"
#include "wav_fixture.h"
#include "wave_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// A dig-like cue: a quarter second of 16-bit mono at 22050 Hz, converted
// by the mixer to 16-bit stereo at its own rate.
void WriteCue(const std::filesystem::path& program_dir) {
  std::filesystem::create_directories(program_dir / "dat");
  std::vector<int16_t> s(22050 / 4);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = int16_t(8000 + int(i % 200) * 40);
  wavfix::WriteFile(program_dir / "dat" / "1.wav", wavfix::Pcm16(22050, 1, s));
}

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

MixerSettings Defaults(AudioSink sink) {
  MixerSettings s;
  s.sink = sink;
  return s;
}

// ---- 1a. Pulled: where in the output the cue's first sample lands ----
void PulledLatency(const std::filesystem::path& dir) {
  const MixerSettings s = Defaults(AudioSink::Manual);
  SoundEffects sounds(dir, s);
  WaveMixer& mix = sounds.mixer();
  const std::size_t period = std::size_t(s.buffer_frames);
  std::vector<int16_t> block(period * 2);
  std::size_t worst = 0;
  for (int i = 0; i < 20; ++i) {
    mix.Pull(block.data(), period);  // idle periods before the cue
    sounds.PlayWave("1.wav");
    // Frames of silence the next periods hold before the cue begins.
    std::size_t silent = 0;
    for (bool found = false; !found && silent < 100 * period;) {
      mix.Pull(block.data(), period);
      for (std::size_t f = 0; f < period && !found; ++f) {
        if (block[2 * f] != 0) {
          found = true;
        } else {
          ++silent;
        }
      }
    }
    worst = std::max(worst, silent);
    while (mix.Busy()) mix.Pull(block.data(), period);
    mix.Collect();
  }
  std::printf("delay, pulled without a device (%d Hz, period %d frames):\n", s.rate, s.buffer_frames);
  std::printf("  first sample of a cue lands %zu frames into the next period mixed (worst of 20)\n", worst);
  std::printf("  so PlayWave -> first sample = the wait for the next period: at most %d frames = %.2f ms\n",
              s.buffer_frames + int(worst), 1000.0 * double(s.buffer_frames + worst) / s.rate);
  std::printf("  reference: one device period = %d frames = %.2f ms  (ratio %.2f)\n\n", s.buffer_frames,
              s.PeriodMs(), double(s.buffer_frames + worst) / s.buffer_frames);
  const double ratio = double(s.buffer_frames + worst) / s.buffer_frames;
  PrintRow("3. Sound delay, pulled mixer (no clock): PlayWave to first sample, worst of 20, in frames",
           Fmt("%zu frames", s.buffer_frames + worst), Fmt("%d frames (one period)", s.buffer_frames),
           Fmt("%.2f", ratio), "≤ 2 periods", Met(ratio <= 2));
}

// ---- 1b. Real audio thread: wall time from PlayWave to the mixing of the cue ----
void ThreadLatency(const std::filesystem::path& dir, int cues) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const MixerSettings s = Defaults(AudioSink::Device);
  SoundEffects sounds(dir, s);
  WaveMixer& mix = sounds.mixer();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> gap_us(0, int(s.PeriodMs() * 1000));
  std::vector<double> delays_ms;
  for (int i = 0; i < cues; ++i) {
    while (mix.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mix.Collect();
    // Presses fall anywhere in the device's period.
    std::this_thread::sleep_for(std::chrono::microseconds(gap_us(rng)));
    const uint64_t before = mix.Stats().plays_started;
    const Clock::time_point pressed = Clock::now();
    sounds.PlayWave("1.wav");
    MixStats st;
    while ((st = mix.Stats()).plays_started == before) std::this_thread::yield();
    const double offset_ms = 1000.0 * double(st.last_start_offset) / s.rate;
    delays_ms.push_back(Ms(st.last_start - pressed) + offset_ms);
  }
  std::sort(delays_ms.begin(), delays_ms.end());
  const double median = delays_ms[delays_ms.size() / 2];
  const double p95 = delays_ms[std::min(delays_ms.size() - 1, delays_ms.size() * 95 / 100)];
  const double worst = delays_ms.back();
  auto frames = [&](double ms) { return ms * s.rate / 1000.0; };
  std::printf("delay, audio thread with SDL driver \"%s\" (%d cues):\n",
              std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "default", cues);
  std::printf("  PlayWave -> cue's first sample mixed: median %.2f ms (%.0f frames), p95 %.2f ms, worst %.2f ms (%.0f frames)\n",
              median, frames(median), p95, worst, frames(worst));
  std::printf("  reference: one device period = %d frames = %.2f ms  (median/period %.2f, worst/period %.2f)\n",
              s.buffer_frames, s.PeriodMs(), median / s.PeriodMs(), worst / s.PeriodMs());
  std::printf("  (a real device adds its own output buffer after this)\n\n");
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  for (const auto& [what, ms] : {std::pair{"median", median}, std::pair{"worst", worst}}) {
    const double ratio = ms / s.PeriodMs();
    PrintRow(Fmt("3. Sound delay, audio thread (SDL %s, %d Hz, %d-frame period): PlayWave to first sample, %s of %d",
                 driver ? driver : "default", s.rate, s.buffer_frames, what, cues),
             Fmt("%.2f ms", ms), Fmt("%.2f ms (one period)", s.PeriodMs()), Fmt("%.2f", ratio), "≤ 2 periods",
             Met(ratio <= 2));
  }
}

// ---- 1c. Without a device: queued plays end when they would on one ----
// Two joined cues queued after a quiet spell, in which the null sink's clock
// stops, timed from PlayWave until the mixer is no longer busy. The
// reference is a device that never stopped: it mixes the first cue at its
// next period (half a period away on average) and has mixed the last sample
// of the second one whole periods later. SDL's dummy device is shown in the
// log only: it sleeps a period rounded down to the millisecond, so its clock
// runs 5 % fast.
void NoneTiming(const std::filesystem::path& dir, int cues) {
  std::vector<double> median_ms;
  std::size_t frames = 0;
  for (AudioSink sink : {AudioSink::None, AudioSink::Device}) {
    SoundEffects sounds(dir, Defaults(sink));
    WaveMixer& mix = sounds.mixer();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> gap_us(0, int(mix.Settings().PeriodMs() * 1000));
    std::vector<double> ends;
    for (int i = 0; i < cues; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50) + std::chrono::microseconds(gap_us(rng)));
      mix.Collect();
      const Clock::time_point pressed = Clock::now();
      sounds.PlayWave("1.wav");
      sounds.PlayWave("1.wav");
      frames = 2 * sounds.current_wave()->frames;
      while (mix.Busy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      ends.push_back(Ms(Clock::now() - pressed));
    }
    std::sort(ends.begin(), ends.end());
    median_ms.push_back(ends[ends.size() / 2]);
    std::printf("end of two joined cues after a quiet spell, %s: median %.2f ms, %.2f to %.2f ms\n",
                sink == AudioSink::None ? "MOGU3_AUDIO=none" : "SDL dummy device", ends[ends.size() / 2], ends.front(),
                ends.back());
  }
  const MixerSettings s = Defaults(AudioSink::None);
  const double device_ms = (double(frames / std::size_t(s.buffer_frames)) + 0.5) * s.PeriodMs();
  const double off = std::abs(median_ms[0] - device_ms);
  PrintRow(Fmt("3c. MOGU3_AUDIO=none after a quiet spell: PlayWave of two joined cues to their end, median of %d", cues),
           Fmt("%.1f ms", median_ms[0]), Fmt("%.1f ms (a device that kept running)", device_ms),
           Fmt("%.3f", median_ms[0] / device_ms), Fmt("within one period (%.1f ms)", s.PeriodMs()), Met(off <= s.PeriodMs()));
}

// ---- 2. Memory over many cues, each heard to its end as in play ----
void Memory(const std::filesystem::path& dir, int cues) {
  const MixerSettings s = Defaults(AudioSink::Manual);
  SoundEffects sounds(dir, s);
  WaveMixer& mix = sounds.mixer();
  const std::size_t period = std::size_t(s.buffer_frames);
  std::vector<int16_t> block(period * 2);
  // The window collects every 50 ms; so does this loop, in output time.
  const std::size_t collect_every = std::size_t(s.rate) / 20 / period + 1;
  std::size_t periods = 0;
  std::size_t wave_bytes = 0;
  long rss_ref = 0;
  const int reference_cues = std::min(10, cues);
  for (int i = 1; i <= cues; ++i) {
    sounds.PlayWave("1.wav");
    if (i == 1) wave_bytes = sounds.current_wave()->samples.size() * sizeof(int16_t);
    while (mix.Busy()) {
      mix.Pull(block.data(), period);
      if (++periods % collect_every == 0) mix.Collect();
    }
    if (i == reference_cues) rss_ref = RssKiB();
  }
  mix.Collect();
  const long rss = RssKiB();
  std::printf("memory, %d-frame cue (%zu KiB converted), pulled and collected every 50 ms of output:\n",
              int(wave_bytes / 4), wave_bytes / 1024);
  std::printf("  reference: RSS after %d cues = %ld KiB\n", reference_cues, rss_ref);
  std::printf("  RSS after %d cues = %ld KiB  (ratio %.3f to the reference)\n", cues, rss,
              double(rss) / double(rss_ref));
  std::printf("  keeping every wave would have added %zu KiB\n",
              std::size_t(cues - reference_cues) * wave_bytes / 1024);
  PrintRow(Fmt("4c. Memory, mixer alone: RSS after %d cues, each played to its end", cues), Fmt("%ld KiB", rss),
           Fmt("%ld KiB (after %d cues)", rss_ref, reference_cues), Fmt("%.3f", double(rss) / double(rss_ref)),
           "≤ 1.05", Met(double(rss) <= 1.05 * double(rss_ref)));
}

}  // namespace

int main(int argc, char** argv) {
  int cues = 10000, latency_cues = 50;
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s [--cues N] [--latency-cues N]\n", argv[0]);
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--cues")) {
      cues = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--latency-cues")) {
      latency_cues = std::max(1, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: %s [--cues N] [--latency-cues N]\n", argv[0]);
      return 2;
    }
  }
  try {
    wavfix::TempDir dir;
    WriteCue(dir.path());
    PulledLatency(dir.path());
    ThreadLatency(dir.path(), latency_cues);
    NoneTiming(dir.path(), std::min(latency_cues, 20));
    Memory(dir.path(), cues);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sound: %s\n", e.what());
    return 1;
  }
  return 0;
}
