// Reads a recording of the game's sound output (raw 16-bit little-endian
// stereo, as parec writes it) and names every sound in it, in order, by
// finding the game's own waves there sample for sample.
//
//   match_sounds RECORDING RATE WAVE...
//
// Each wave is converted to RATE exactly as the game converts it before
// playing, so a sound that went through the server untouched matches to the
// sample. Prints one line per sound found, "NAME START_FRAME END_FRAME GAPS"
// (GAPS: stretches of silence inside it, where the server ran dry), and
// one line "unknown START_FRAME" wherever non-silent samples belong to none of
// the waves (a sound cut short, two sounds overlapping, noise); exits 1 if
// there was any such place, 2 on bad arguments or files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wave_file.h"

namespace {

struct Known {
  std::string name;
  std::vector<int16_t> samples;  // interleaved stereo
  std::size_t lead = 0;          // silent frames before its first sound
};

// 1.5 ms at 44100 Hz: longer than any run of zero frames inside a sound.
constexpr std::size_t kSilenceFrames = 64;

bool SilentFrame(const std::vector<int16_t>& s, std::size_t frame) {
  return s[frame * 2] == 0 && s[frame * 2 + 1] == 0;
}

struct Match {
  std::size_t end = 0;   // the frame after its last
  std::size_t gaps = 0;  // stretches of silence the server put inside it
};

bool SameFrame(const std::vector<int16_t>& rec, std::size_t r, const std::vector<int16_t>& wave, std::size_t w) {
  return rec[r * 2] == wave[w * 2] && rec[r * 2 + 1] == wave[w * 2 + 1];
}

// The wave k, every frame of it in order, from frame `start` on. A server
// whose client was late to deliver plays silence meanwhile (an underrun) and
// then the rest of the sound: such silence is allowed inside a sound, up to
// half a second in all, and counted; anything else ends the match.
bool MatchesAt(const std::vector<int16_t>& rec, std::size_t start, const Known& k, std::size_t max_gap_frames,
               Match& m) {
  const std::size_t frames = rec.size() / 2, wave_frames = k.samples.size() / 2;
  std::size_t r = start, inserted = 0;
  bool in_gap = false;
  for (std::size_t w = 0; w < wave_frames;) {
    if (r >= frames) return false;
    if (SameFrame(rec, r, k.samples, w)) {
      ++r;
      ++w;
      in_gap = false;
    } else if (w > 0 && SilentFrame(rec, r) && ++inserted <= max_gap_frames) {
      m.gaps += in_gap ? 0 : 1;
      in_gap = true;
      ++r;
    } else {
      return false;
    }
  }
  m.end = r;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RECORDING RATE WAVE...\n", argv[0]);
    return 2;
  }
  const int rate = std::atoi(argv[2]);
  std::vector<Known> known;
  try {
    for (int i = 3; i < argc; ++i) {
      WaveHandle w = LoadWaveFile(argv[i], rate);
      Known k{std::filesystem::path(argv[i]).filename().string(), w->samples, 0};
      while (k.lead < w->frames && SilentFrame(k.samples, k.lead)) ++k.lead;
      if (k.lead == w->frames) {
        std::fprintf(stderr, "match_sounds: %s is silent throughout\n", argv[i]);
        return 2;
      }
      known.push_back(std::move(k));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "match_sounds: %s\n", e.what());
    return 2;
  }
  // The longest first, so that a wave that begins like another is not taken
  // for the shorter one.
  std::sort(known.begin(), known.end(),
            [](const Known& a, const Known& b) { return a.samples.size() > b.samples.size(); });

  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "match_sounds: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> rec(bytes.size() / 4 * 2);
  for (std::size_t i = 0; i < rec.size(); ++i)
    rec[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
  const std::size_t frames = rec.size() / 2;

  bool unknown = false;
  std::size_t end_of_last = 0;  // no sound may begin before the last one ended
  for (std::size_t pos = 0; pos < frames;) {
    if (SilentFrame(rec, pos)) {
      ++pos;
      continue;
    }
    const Known* found = nullptr;
    std::size_t start = 0;
    Match m;
    for (const Known& k : known) {
      if (pos < k.lead || pos - k.lead < end_of_last) continue;
      m = Match{};
      if (MatchesAt(rec, pos - k.lead, k, std::size_t(rate / 2), m)) {
        found = &k;
        start = pos - k.lead;
        break;
      }
    }
    if (found) {
      end_of_last = m.end;
      std::printf("%s %zu %zu %zu\n", found->name.c_str(), start, end_of_last, m.gaps);
      pos = end_of_last;
      continue;
    }
    std::printf("unknown %zu\n", pos);
    unknown = true;
    // Skip to the next stretch of silence (a lone zero frame is only a zero
    // crossing), so that one bad stretch is reported once.
    std::size_t quiet = 0;
    while (pos < frames && quiet < kSilenceFrames) quiet = SilentFrame(rec, pos++) ? quiet + 1 : 0;
    end_of_last = pos;
  }
  return unknown ? 1 : 0;
}
