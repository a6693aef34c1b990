/*
 * Parses sound recipe text into a PCM format and a list of voices, checking every setting and
 * reporting mistakes against their source line, then renders the voices into one sample buffer.
 * ParseSoundRecipe needs the format line before any voice, because ParseVoice checks each
 * frequency against that sample rate. RenderSound sizes the buffer to the latest voice end and
 * adds each voice into it, scaled by its volume and envelope. Note names become frequencies
 * through a fixed semitone table and exact power-of-two scaling, and noise comes from a seeded
 * xorshift generator, so no library power or random function shapes the output.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "source_text.h"

namespace {

// 2^(k/12), written out so that no library power function (whose last bit may
// differ between systems) enters the result.
constexpr double kSemitone[12] = {
    1.0,
    1.0594630943592953,
    1.122462048309373,
    1.189207115002721,
    1.2599210498948732,
    1.3348398541700344,
    1.4142135623730951,
    1.4983070768766815,
    1.5874010519681994,
    1.681792830507429,
    1.7817974362806785,
    1.8877486253633868,
};

constexpr double kLongestSound = 5.0;  // seconds; a guard against a typo like "len 40"

// xorshift32: tiny, fully specified, and the same everywhere.
uint32_t NextRandom(uint32_t& state) {
  // The state must not be zero, since zero shifts and XORs to zero forever; ParseVoice accepts
  // seeds only from 1 upward, and the default seed is 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Shifting by 8 leaves 0..2^24-1, and dividing by 2^23 gives 0 up to just under 2, so the result
// runs from -1 (for 0) to just below 1, with 2^23 giving exactly 0.
double RandomSample(uint32_t& state) {
  // Top 24 bits to -1..1.
  return double(NextRandom(state) >> 8) / double(1 << 23) - 1.0;
}

// phase is the position within one cycle, from 0 up to but not including 1. Noise gets 0 here, but
// RenderSound never asks for it because it draws noise values itself.
double Oscillator(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::triangle:  // starts at 0, rising, so a voice opens without a step
      // The wave peaks at 1 when phase is 0.25, crosses 0 at 0.5, reaches -1 at 0.75 and climbs
      // back toward 0 at the cycle's end.
      if (phase < 0.25) return 4.0 * phase;
      if (phase < 0.75) return 2.0 - 4.0 * phase;
      return 4.0 * phase - 4.0;
    case Wave::saw:
      return 2.0 * phase - 1.0;
    case Wave::noise:
      break;
  }
  return 0.0;
}

// A note name is tried first. Otherwise only a word starting with a digit or '.' goes to
// ParseNumber, so a word such as "-5" gets this message rather than ParseNumber's.
double ParseFrequency(const std::string& word, const std::string& source, int line, const std::string& what) {
  if (std::optional<double> note = NoteFrequency(word)) return *note;
  if (!word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.'))
    return ParseNumber(word, source, line, what);
  throw SourceError(source, line, what + " must be in Hz or a note such as A4 or C#5, not \"" + word + "\"");
}

// words[0] is the voice keyword and words[1] the waveform, and the rest must be key-value pairs.
// An odd word count means the last key has no value, as in "voice saw len".
Voice ParseVoice(const std::vector<std::string>& words, const PcmFormat& format, const std::string& source,
                 int line) {
  static const std::map<std::string, Wave> kWaves = {
      {"square", Wave::square}, {"triangle", Wave::triangle}, {"saw", Wave::saw}, {"noise", Wave::noise}};
  static const std::map<std::string, Fade> kFades = {
      {"hold", Fade::hold}, {"linear", Fade::linear}, {"quad", Fade::quad}};

  Voice v;
  if (words.size() < 2) throw SourceError(source, line, "voice needs a waveform: square, triangle, saw or noise");
  auto wave = kWaves.find(words[1]);
  if (wave == kWaves.end())
    throw SourceError(source, line, "unknown waveform \"" + words[1] + "\" (square, triangle, saw or noise)");
  v.wave = wave->second;
  if (words.size() % 2 != 0) throw SourceError(source, line, "\"" + words.back() + "\" has no value");

  std::map<std::string, std::string> given;
  for (size_t i = 2; i + 1 < words.size(); i += 2) {
    if (!given.emplace(words[i], words[i + 1]).second)
      throw SourceError(source, line, "\"" + words[i] + "\" is given twice");
  }
  // An absent key leaves the field at its default from Voice.
  auto number = [&](const char* key, double& field) {
    if (auto it = given.find(key); it != given.end()) field = ParseNumber(it->second, source, line, key);
  };
  // Every key is checked against the known names before any value is parsed, so a misspelt key is
  // reported ahead of a bad value.
  for (const auto& [key, value] : given) {
    static const char* const kKeys[] = {"at",     "len",  "freq",    "to",   "vol",
                                        "duty",   "attack", "release", "fade", "seed"};
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
        std::end(kKeys))
      throw SourceError(source, line, "unknown setting \"" + key + "\"");
  }
  if (!given.count("len")) throw SourceError(source, line, "voice needs \"len\" (seconds)");
  if (!given.count("freq")) throw SourceError(source, line, "voice needs \"freq\" (Hz or a note)");

  number("at", v.at);
  number("len", v.len);
  v.freq = ParseFrequency(given["freq"], source, line, "freq");
  // Without "to" the end pitch equals the start, so the slide in RenderSound adds nothing.
  v.to = given.count("to") ? ParseFrequency(given["to"], source, line, "to") : v.freq;
  number("vol", v.vol);
  number("duty", v.duty);
  number("attack", v.attack);
  number("release", v.release);
  if (auto it = given.find("fade"); it != given.end()) {
    auto fade = kFades.find(it->second);
    if (fade == kFades.end())
      throw SourceError(source, line, "unknown fade \"" + it->second + "\" (hold, linear or quad)");
    v.fade = fade->second;
  }
  if (auto it = given.find("seed"); it != given.end()) {
    double seed = ParseNumber(it->second, source, line, "seed");
    // Comparing as a double also rejects a fraction such as 2.5 before the cast to uint32_t.
    if (seed < 1 || seed > 4294967295.0 || seed != std::floor(seed))
      throw SourceError(source, line, "seed must be a whole number from 1 to 4294967295");
    v.seed = uint32_t(seed);
  }

  // The range checks come after all values are parsed, because attack and release are judged
  // against len. Each is checked against len on its own, so their sum may exceed it.
  if (v.at < 0) throw SourceError(source, line, "at must not be negative");
  if (v.len <= 0) throw SourceError(source, line, "len must be above 0");
  if (v.at + v.len > kLongestSound) throw SourceError(source, line, "voice ends after 5 seconds");
  // Tonal waves are held to half the sample rate, for example 11025 Hz at 22050. Noise may reach
  // the full rate because its frequency only sets how often a new random value is drawn, at most
  // once per sample.
  double limit = v.wave == Wave::noise ? format.sample_rate : format.sample_rate / 2.0;
  for (double f : {v.freq, v.to})
    if (f <= 0 || f > limit)
      throw SourceError(source, line,
                        "frequency must be above 0 and at most " + std::to_string(int(limit)) + " Hz at this rate");
  if (v.vol < 0 || v.vol > 1) throw SourceError(source, line, "vol must be from 0 to 1");
  if (v.duty <= 0 || v.duty >= 1) throw SourceError(source, line, "duty must lie between 0 and 1");
  if (v.attack < 0 || v.attack > v.len) throw SourceError(source, line, "attack must be from 0 to len");
  if (v.release < 0 || v.release > v.len) throw SourceError(source, line, "release must be from 0 to len");
  return v;
}

}  // namespace

std::optional<double> NoteFrequency(const std::string& name) {
  // Semitones above C for each letter, indexed from A.
  static const int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int pitch = kPitchClass[name[0] - 'A'];
  size_t pos = 1;
  if (name[pos] == '#') ++pitch, ++pos;
  else if (name[pos] == 'b') --pitch, ++pos;
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') return std::nullopt;
  int octave = name[pos] - '0';
  // This is the distance in semitones from A4. For C4 it is (4-4)*12 + 0 - 9 = -9.
  int from_a4 = (octave - 4) * 12 + pitch - 9;
  // This is floor division by 12, which truncating division would not give for negatives. For -9
  // it gives -((11+9)/12) = -1, so semitones is 3 and the result is 440 * kSemitone[3] halved,
  // about 261.6 Hz.
  int octaves = from_a4 >= 0 ? from_a4 / 12 : -((11 - from_a4) / 12);
  int semitones = from_a4 - octaves * 12;
  // ldexp scales by an exact power of two, so only the table value and one multiplication set the
  // result.
  return std::ldexp(440.0 * kSemitone[semitones], octaves);
}

SoundRecipe ParseSoundRecipe(std::string_view text, const std::string& source) {
  SoundRecipe recipe;
  bool have_format = false;
  // Comment and blank lines are already dropped, so each line left is sorted by its first word.
  for (const SourceLine& line : ContentLines(text, /*strip_comments=*/true)) {
    std::vector<std::string> words = SplitWords(line.text);
    if (words[0] == "format") {
      if (have_format) throw SourceError(source, line.number, "format is given twice");
      // The format may come only before any voice, since each voice's frequency limit is checked
      // against this rate.
      if (!recipe.voices.empty()) throw SourceError(source, line.number, "format must come before the voices");
      if (words.size() != 3) throw SourceError(source, line.number, "expected \"format <bits> <rate>\"");
      double bits = ParseNumber(words[1], source, line.number, "bits");
      double rate = ParseNumber(words[2], source, line.number, "rate");
      if (bits != 8 && bits != 16) throw SourceError(source, line.number, "bits must be 8 or 16");
      if (rate < 4000 || rate > 48000 || rate != std::floor(rate))
        throw SourceError(source, line.number, "rate must be a whole number of Hz from 4000 to 48000");
      recipe.format = PcmFormat{int(bits), int(rate)};
      have_format = true;
    } else if (words[0] == "voice") {
      if (!have_format) throw SourceError(source, line.number, "format must come before the voices");
      recipe.voices.push_back(ParseVoice(words, recipe.format, source, line.number));
    } else {
      throw SourceError(source, line.number, "unknown line \"" + words[0] + "\" (format or voice)");
    }
  }
  if (!have_format) throw SourceError(source, 0, "no format line");
  if (recipe.voices.empty()) throw SourceError(source, 0, "no voice");
  return recipe;
}

std::vector<double> RenderSound(const SoundRecipe& recipe) {
  const double rate = recipe.format.sample_rate;
  long total = 0;
  // The length in samples is the latest voice end. A voice at 0.1 with len 0.3 at 22050 Hz gives
  // lround(0.4 * 22050) = 8820.
  for (const Voice& v : recipe.voices) total = std::max(total, std::lround((v.at + v.len) * rate));
  std::vector<double> out(size_t(total), 0.0);

  for (const Voice& v : recipe.voices) {
    const long start = std::lround(v.at * rate);
    // start and len are rounded separately, so together they can pass total by one sample; the min
    // keeps every write inside out.
    const long count = std::min(std::lround(v.len * rate), total - start);
    const double attack_n = v.attack * rate;
    const double release_n = v.release * rate;
    uint32_t noise_state = v.seed;
    double noise = RandomSample(noise_state);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
      const double progress = double(i) / double(count);
      // With attack 0, i < 0 never holds, so there is no division by zero and the voice starts at
      // full level.
      double level = i < attack_n ? double(i) / attack_n : 1.0;
      switch (v.fade) {
        case Fade::hold:
          // Only hold uses release: the last release_n samples ramp down, so release 0.005 at
          // 22050 Hz covers 110.25 samples. linear and quad fall across the whole voice instead.
          if (double(count - i) < release_n) level *= double(count - i) / release_n;
          break;
        case Fade::linear:
          level *= 1.0 - progress;
          break;
        case Fade::quad:
          level *= (1.0 - progress) * (1.0 - progress);
          break;
      }
      const double value = v.wave == Wave::noise ? noise : Oscillator(v.wave, phase, v.duty);
      // The sample is added rather than assigned, so overlapping voices sum and may exceed 1.
      out[size_t(start + i)] += v.vol * level * value;

      // The step is the pitch at this point of a straight slide from freq to to, as a fraction of
      // a cycle per sample.
      phase += (v.freq + (v.to - v.freq) * progress) / rate;
      if (phase >= 1.0) {
        // Dropping the whole cycles keeps phase in 0..1. Noise draws its next value once per wrap,
        // so its freq is the number of new values per second.
        phase -= std::floor(phase);
        if (v.wave == Wave::noise) noise = RandomSample(noise_state);
      }
    }
  }
  return out;
}
