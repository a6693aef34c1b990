// Mistakes in the hand-written sources are reported with the file and line
// to fix, never turned into a wrong picture or sound.
#include <gtest/gtest.h>

#include <string>

#include "pixel_map.h"
#include "source_text.h"
#include "synth.h"

namespace {

// One malformed source and the tail of the message it must produce.
struct BadSource {
  const char* text;
  const char* message;  // expected within what(), after "src:"
};

// Returns what() of a SourceError, or the marker (accepted) when parsing succeeds; any other
// exception escapes ErrorOf and fails the test.
std::string ErrorOf(const std::function<void()>& parse) {
  try {
    parse();
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(SourceErrors, Palette) {
  // A message that starts with a space reports a fault of the whole source, so the expected text
  // is src: followed by the message, with no line number.
  const BadSource kCases[] = {
      {"a 1 2\n", "1: expected \"<key> <red> <green> <blue> [name]\""},
      {"ab 1 2 3\n", "1: key \"ab\" must be one printable character other than '#'"},
      {"a 1 2 3\n# note\na 4 5 6\n", "3: key 'a' is defined twice"},
      {"a 256 0 0\n", "1: red must be a whole number from 0 to 255"},
      {"a 0 -1 0\n", "1: green must be a whole number from 0 to 255"},
      {"a 0 0 2.5\n", "1: blue must be a whole number from 0 to 255"},
      {"a 0x10 0 0\n", "1: red must be a decimal number, not \"0x10\""},
      {"# only a comment\n\n", " the palette defines no colour"},
  };
  // Every case is parsed under the source name src, so every expected message begins src:.
  for (const BadSource& c : kCases)
    EXPECT_EQ(ErrorOf([&] { Palette::Parse(c.text, "src"); }), std::string("src:") + c.message) << c.text;
}

TEST(SourceErrors, PixelMap) {
  // Only two keys, '.' and 'k', for a map 4 pixels wide and 2 high.
  Palette palette = Palette::Parse(". 150 200 250 sky\nk 40 30 30 outline\n", "palette");
  // Line numbers count comment and blank lines, and columns are one-based (the z in ..z. is column
  // 3); row width counts characters, so a trailing space makes a 4-pixel row 5 long.
  const BadSource kCases[] = {
      {"..k.\n...\n", "2: row has 3 pixels, not 4"},
      {"..k.\n..z.\n", "2: column 3: key 'z' is not in the palette"},
      {"....\n", " has 1 rows, not 2"},
      {"....\n....\n....\n", "3: more than 2 rows"},
      {"# comment\n\n....\n.... \n", "4: row has 5 pixels, not 4"},
  };
  for (const BadSource& c : kCases)
    EXPECT_EQ(ErrorOf([&] { ParsePixelMap(c.text, palette, "src", 4, 2); }), std::string("src:") + c.message)
        << c.text;
}

TEST(SourceErrors, Sound) {
  // At rate 11025 the frequency limit is 5512 Hz, 11025 / 2 rounded down, and a "to" value of 0
  // fails the same check; "at 4 len 2" ends at 6 seconds, past the 5-second limit.
  const BadSource kCases[] = {
      {"voice square len 0.1 freq 440\n", "1: format must come before the voices"},
      {"format 12 11025\n", "1: bits must be 8 or 16"},
      {"format 8 100\n", "1: rate must be a whole number of Hz from 4000 to 48000"},
      {"format 8 11025\nformat 8 11025\n", "2: format is given twice"},
      {"format 8 11025\n", " no voice"},
      {"# nothing\n", " no format line"},
      {"format 8 11025\nsound square\n", "2: unknown line \"sound\" (format or voice)"},
      {"format 8 11025\nvoice sine len 0.1 freq 440\n", "2: unknown waveform \"sine\" (square, triangle, saw or noise)"},
      {"format 8 11025\nvoice square freq 440\n", "2: voice needs \"len\" (seconds)"},
      {"format 8 11025\nvoice square len 0.1\n", "2: voice needs \"freq\" (Hz or a note)"},
      {"format 8 11025\nvoice square len 0.1 freq 440 vol\n", "2: \"vol\" has no value"},
      {"format 8 11025\nvoice square len 0.1 len 0.2 freq 440\n", "2: \"len\" is given twice"},
      {"format 8 11025\nvoice square len 0.1 freq 440 volume 1\n", "2: unknown setting \"volume\""},
      {"format 8 11025\nvoice square len 0 freq 440\n", "2: len must be above 0"},
      {"format 8 11025\nvoice square at -1 len 1 freq 440\n", "2: at must not be negative"},
      {"format 8 11025\nvoice square at 4 len 2 freq 440\n", "2: voice ends after 5 seconds"},
      {"format 8 11025\nvoice square len 0.1 freq 6000\n",
       "2: frequency must be above 0 and at most 5512 Hz at this rate"},
      {"format 8 11025\nvoice square len 0.1 freq 440 to 0\n",
       "2: frequency must be above 0 and at most 5512 Hz at this rate"},
      {"format 8 11025\nvoice square len 0.1 freq H4\n",
       "2: freq must be in Hz or a note such as A4 or C#5, not \"H4\""},
      {"format 8 11025\nvoice square len 0.1 freq 440 vol 1.5\n", "2: vol must be from 0 to 1"},
      {"format 8 11025\nvoice square len 0.1 freq 440 duty 1\n", "2: duty must lie between 0 and 1"},
      {"format 8 11025\nvoice square len 0.1 freq 440 attack 0.2\n", "2: attack must be from 0 to len"},
      {"format 8 11025\nvoice square len 0.1 freq 440 fade slow\n", "2: unknown fade \"slow\" (hold, linear or quad)"},
      {"format 8 11025\nvoice noise len 0.1 freq 4000 seed 0\n", "2: seed must be a whole number from 1 to 4294967295"},
      {"format 8 11025\nvoice square len nan freq 440\n", "2: len must be a decimal number, not \"nan\""},
  };
  // Each recipe goes through ParseSoundRecipe under the name src, and the message must match
  // exactly.
  for (const BadSource& c : kCases)
    EXPECT_EQ(ErrorOf([&] { ParseSoundRecipe(c.text, "src"); }), std::string("src:") + c.message) << c.text;
}

// CR LF line ends, blank lines and # comments, whether on a line of their own or after values,
// must all be skipped.
TEST(SourceText, CommentsBlankLinesAndLineEndsAreTolerated) {
  Palette palette = Palette::Parse("# key r g b\r\n\r\n. 1 2 3 sky\r\nk 4 5 6\r\n", "palette");
  EXPECT_EQ(palette.size(), 2u);
  // at takes (x, y); the blank line between the rows is skipped, so k. becomes row 1, giving k at
  // (1, 0) and '.' at (1, 1).
  Image image = ParsePixelMap("# top\r\n.k\r\n\r\nk.\r\n", palette, "map", 2, 2);
  EXPECT_EQ(image.at(1, 0), (Rgb{4, 5, 6}));
  EXPECT_EQ(image.at(1, 1), (Rgb{1, 2, 3}));

  // A comment after the values must not be read as an extra setting.
  SoundRecipe recipe = ParseSoundRecipe("format 16 22050  # cd-ish\nvoice noise len 0.5 freq 100 # hiss\n", "snd");
  EXPECT_EQ(recipe.format.bits, 16);
  ASSERT_EQ(recipe.voices.size(), 1u);
  // An exact comparison works here because 0.5 is exactly representable as a double.
  EXPECT_EQ(recipe.voices[0].len, 0.5);
}

// A4 is 440 Hz and each octave doubles, so A5 is 880 and A2 is 110; the other notes are checked to
// within 1e-3.
TEST(Notes, FollowEqualTemperamentFromA440) {
  EXPECT_EQ(NoteFrequency("A4"), 440.0);
  EXPECT_EQ(NoteFrequency("A5"), 880.0);
  EXPECT_EQ(NoteFrequency("A2"), 110.0);
  EXPECT_NEAR(*NoteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(*NoteFrequency("E6"), 1318.5102, 1e-3);
  EXPECT_NEAR(*NoteFrequency("B3"), 246.9417, 1e-3);
  // Sharps and flats name the same pitches, even across the B-C boundary, where Cb5 equals B4.
  EXPECT_EQ(NoteFrequency("A#4"), NoteFrequency("Bb4"));
  EXPECT_EQ(NoteFrequency("Cb5"), NoteFrequency("B4"));
  // Rejects the name H, a missing octave, a two-digit octave, lowercase letters, a double flat, an
  // octave written first and the empty string.
  for (const char* bad : {"H4", "A", "A10", "a4", "A#", "4A", "Abb4", ""})
    EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
}

}  // namespace
