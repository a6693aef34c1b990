#pragma once
// Little chip-style sounds described as text: a format line and voices, each a
// waveform with a pitch (optionally sliding), a volume and an envelope.
//
//   format 16 22050
//   voice square   at 0    len 0.08 freq C5        vol 0.4 duty 0.25 fade quad
//   voice noise    at 0    len 0.05 freq 3000      vol 0.3 seed 7
//   voice triangle at 0.1  len 0.3  freq 200 to 80 vol 0.5 attack 0.01
//
// Voices sound together where they overlap; the sound ends with the last one.
// Every step is plain arithmetic with a fixed-seed generator for noise, so the
// same text always gives the same samples.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wav_file.h"

enum class Wave { square, triangle, saw, noise };

// How a voice dies away after its attack: hold full volume and ramp down over
// the last `release` seconds, fall linearly to 0 by its end, or fall along
// (1 - t)^2, quick at first like a struck note.
enum class Fade { hold, linear, quad };

struct Voice {
  Wave wave = Wave::square;
  double at = 0;          // start, seconds
  double len = 0;         // duration, seconds
  double freq = 0;        // Hz at the start; for noise, new random values per second
  double to = 0;          // Hz at the end (linear slide)
  double vol = 0.5;       // 0..1
  double duty = 0.5;      // square only: share of the period spent high
  double attack = 0.002;  // seconds of linear rise from silence
  double release = 0.005; // seconds of the final ramp with Fade::hold
  Fade fade = Fade::hold;
  uint32_t seed = 1;      // noise only
};

struct SoundRecipe {
  PcmFormat format;
  std::vector<Voice> voices;
};

SoundRecipe ParseSoundRecipe(std::string_view text, const std::string& source);

// Mono samples in -1..1 (voices are summed and may exceed 1; the encoder clips).
std::vector<double> RenderSound(const SoundRecipe& recipe);

// "A4" -> 440, "C#5", "Eb3"; equal temperament. nullopt for anything else.
std::optional<double> NoteFrequency(const std::string& name);
