// How my.dat is read: every line of a real save, and the odd files a player's
// editor or an older save may leave, loaded field by field.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "record_check.h"
#include "save_dir.h"
#include "save_file.h"

namespace save_test {
namespace {

// The error code a load stops with when a number field holds something else; Load also expects its
// message.
constexpr int kNotANumber = 106;

// One file's contents and what loading it must give. When resaved is set, the case also saves the
// loaded record and compares the written bytes.
struct LoadCase {
  std::string name;
  std::string file;
  SavedRecord expect;                           // the whole record after the load
  int error = 0;                        // 0, or the code the load stops with
  std::optional<std::string> resaved;   // the file a save right after writes
};

// Makes gtest print a case as its name rather than dumping its fields.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Writes one "0" CRLF line for each table entry from `from` up to index 512, that is 513 - from
// lines. ZeroTable(3) follows three table lines written by hand.
std::string ZeroTable(int from = 0) {
  std::string out;
  for (int i = from; i < 513; ++i) out += "0\r\n";
  return out;
}

// Fills the scalar and text fields, and leaves the table as a default SavedRecord has it.
SavedRecord Loaded(std::string text1, int32_t clear_count, int32_t level, int32_t extra, int32_t best_time, std::string text2 = "",
           std::string text3 = "", std::string text4 = "") {
  SavedRecord rec;
  rec.text1 = std::move(text1);
  rec.clear_count = clear_count;
  rec.level = level;
  rec.extra = extra;
  rec.best_time = best_time;
  rec.text2 = std::move(text2);
  rec.text3 = std::move(text3);
  rec.text4 = std::move(text4);
  return rec;
}

std::vector<LoadCase> LoadCases() {
  std::vector<LoadCase> cases;

  {  // もぐもぐ　３ in Shift-JIS, inner and outer spaces, lone LFs (one first).
    // Shift-JIS bytes, spaces at both ends of text2, lone LFs inside text3 (one at its start) and
    // an empty text4 must all load, and save again, unchanged.
    LoadCase c{"TextsRoundTripByteForByte", "", {}, 0, std::nullopt};
    c.file = Lines({"\x82\xe0\x82\xae\x82\xe0\x82\xae\x81\x40\x82\x52", "15", "3", "-7", "9999",
                    "  two  spaced words  ", "\nlone\nLF", ""}) +
             CountingTable();
    c.expect = Loaded("\x82\xe0\x82\xae\x82\xe0\x82\xae\x81\x40\x82\x52", 15, 3, -7, 9999,
                      "  two  spaced words  ", "\nlone\nLF", "");
    FillCountingTable(c.expect);
    c.resaved = c.file;
    cases.push_back(c);
  }
  {
    LoadCase c{"NumbersAreWrittenBackShortest", "", {}, 0, std::nullopt};
    // Numbers are normalised as follows: "0012" loads as 12, "+5" as 5, "5 word" as 5, "-0" as 0,
    // "  7  and more" as 7. In the table, 300 becomes 44 (300 mod 256) and -1 becomes 255. The
    // resave writes each value in its shortest form.
    c.file = Lines({"", "0012", "+5", "5 word", "-0", "", "", "", "300", "-1", "  7  and more"}) + ZeroTable(3);
    c.expect = Loaded("", 12, 5, 5, 0);
    c.expect.table[0] = 44;
    c.expect.table[1] = 255;
    c.expect.table[2] = 7;
    c.resaved = Lines({"", "12", "5", "5", "0", "", "", "", "44", "255", "7"}) + ZeroTable(3);
    cases.push_back(c);
  }
  {
    LoadCase c{"HexIsA32BitPattern", "", {}, 0, std::nullopt};
    // Hex after $ is taken as a 32-bit pattern: $FFFFFFFF loads as -1 and $80000000 as
    // -2147483648. In the table, $1FF (511) keeps its low byte, 255.
    c.file = Lines({"", "$FF", "$FFFFFFFF", "$7fffffff", "$80000000", "", "", "", "$1FF"}) + ZeroTable(1);
    c.expect = Loaded("", 255, -1, 2147483647, -2147483648);
    c.expect.table[0] = 255;
    c.resaved = Lines({"", "255", "-1", "2147483647", "-2147483648", "", "", "", "255"}) + ZeroTable(1);
    cases.push_back(c);
  }
  {
    LoadCase c{"Int32LimitsLoad", "", {}, 0, std::nullopt};
    c.file = Lines({"t", "-2147483648", "2147483647"});
    c.expect = Loaded("t", -2147483648, 2147483647, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"AboveInt32StopsTheLoad", "", {}, kNotANumber, std::nullopt};
    c.file = Lines({"first", "2147483648", "4", "5", "6", "a", "b", "c"}) + CountingTable();
    c.expect = Previous();
    c.expect.text1 = "first";
    cases.push_back(c);
  }
  {
    LoadCase c{"LettersOnLine4StopTheLoad", "", {}, kNotANumber, std::nullopt};
    c.file = Lines({"first", "3", "4", "abc", "6", "a", "b", "c"}) + CountingTable();
    c.expect = Previous();
    c.expect.text1 = "first";
    c.expect.clear_count = 3;
    c.expect.level = 4;
    cases.push_back(c);
  }
  {
    LoadCase c{"BadTableValueKeepsTheTableBeforeIt", "", {}, kNotANumber, std::nullopt};
    // The table line "x12" stops the load. Entries 0 and 1 (10 and 11) are expected as loaded, and
    // every other entry at 77.
    c.file = Lines({"t", "1", "2", "3", "4", "a", "b", "c", "10", "11", "x12"}) + ZeroTable(3);
    c.expect = Loaded("t", 1, 2, 3, 4, "a", "b", "c");
    c.expect.table.fill(77);
    c.expect.table[0] = 10;
    c.expect.table[1] = 11;
    cases.push_back(c);
  }
  {  // Every field after the blank line is read from the line after its own.
    LoadCase c{"EmptyLine2ShiftsEveryLaterField", "", {}, 0, std::nullopt};
    c.file = Lines({"t1", "", "5", "6", "7", "8", "x", "y"}) + CountingTable();
    c.expect = Loaded("t1", 5, 6, 7, 8, "x", "y", "0");
    for (int k = 0; k < 512; ++k) c.expect.table[k] = static_cast<uint8_t>((k + 1) % 256);
    c.expect.table[512] = 0;
    cases.push_back(c);
  }
  {
    LoadCase c{"LfOnlyFileIsAllText1", "", {}, 0, std::nullopt};
    c.file = "t1\n5\n6\n7\n8\nx\ny\nz\n0\n1\n";
    // LF alone does not end a line, so the whole file, LFs included, is text1, and the numbers
    // stay 0.
    c.expect = Loaded(c.file, 0, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"CrAloneEndsALine", "", {}, 0, std::nullopt};
    // CR alone ends a line, so each field gets its own value and the table gets one entry, 9.
    c.file = "a\r5\r6\r7\r8\rb\rc\rd\r9\r";
    c.expect = Loaded("a", 5, 6, 7, 8, "b", "c", "d");
    c.expect.table[0] = 9;
    cases.push_back(c);
  }
  {
    LoadCase c{"EofByteBetweenLinesEndsTheFile", "", {}, 0, std::nullopt};
    // Byte 0x1A between lines ends the file: only text1 and clear_count are loaded, and the lines
    // after it are ignored.
    c.file = Lines({"t1", "5"}) + "\x1A" + Lines({"6", "7", "8", "x", "y", "z", "1"});
    c.expect = Loaded("t1", 5, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"EofByteInsideATextEndsTheFile", "", {}, 0, std::nullopt};
    c.file = "ab\x1A" "cd\r\n5\r\n";
    c.expect = Loaded("ab", 0, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"EofByteInsideANumberEndsTheFile", "", {}, 0, std::nullopt};
    // The number stops at 0x1A, so "12" loads and "34" is never read.
    c.file = "t\r\n12\x1A" "34\r\n";
    c.expect = Loaded("t", 12, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"EofByteHidesABadNumber", "", {}, 0, std::nullopt};
    // The bad line lies after 0x1A, so it is never parsed and no error is raised.
    c.file = "t\r\n1\r\n\x1A" "abc\r\n";
    c.expect = Loaded("t", 1, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"FiveLineFile", "", {}, 0, std::nullopt};
    c.file = Lines({"t1", "1", "2", "3", "4"});
    c.expect = Loaded("t1", 1, 2, 3, 4);
    cases.push_back(c);
  }
  {
    LoadCase c{"LastLineWithoutLineEnd", "", {}, 0, std::nullopt};
    // A final line with no line end is still read as a whole number.
    c.file = "t1\r\n42";
    c.expect = Loaded("t1", 42, 0, 0, 0);
    cases.push_back(c);
  }
  {
    LoadCase c{"EmptyFile", "", {}, 0, std::nullopt};
    c.expect = SavedRecord{};
    // Loading an empty file gives a default record. Saving that record writes the three empty
    // texts, four "0" lines and 513 zero table lines.
    c.resaved = Lines({"", "0", "0", "0", "0", "", "", ""}) + ZeroTable();
    cases.push_back(c);
  }
  return cases;
}

class Load : public SaveDir, public ::testing::WithParamInterface<LoadCase> {};

// Each case writes the file and loads it into a record that starts as Previous(). It then checks
// the error code and message, compares the whole record, and, if resaved is set, saves again and
// compares the bytes.
TEST_P(Load, FillsTheRecordFieldByField) {
  const LoadCase& c = GetParam();
  Write(file_, c.file);
  SavedRecord rec = Previous();
  if (c.error) {
    try {
      ReadSaveFile(file_, rec);
      ADD_FAILURE() << "the load went through";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.code(), c.error);
      EXPECT_STREQ(e.what(), "入力値が数値ではありません");
    }
  } else {
    EXPECT_NO_THROW(ReadSaveFile(file_, rec));
  }
  ExpectRecord(rec, c.expect);
  if (c.resaved) {
    WriteSaveFile(file_, rec);
    EXPECT_EQ(Read(file_), *c.resaved);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Load, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return info.param.name; });

// Keeps ASCII from '!' to '~' and writes every other byte, space included, as \xHH, so control
// bytes and 0x1A are visible in trace and case names.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c > ' ' && c < 0x7F) out += static_cast<char>(c);
    else out += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15];
  }
  return out;
}

// What one number field makes of one line: a value, or a stopped load that
// leaves the field as it was.
struct NumberCase {
  std::string line;
  std::optional<int32_t> value;  // nullopt: the load stops with 106
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << Printable(c.line) << '"'; }

class NumberField : public SaveDir, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberField, ReadsTheRunAfterBlanks) {
  const NumberCase& c = GetParam();
  SCOPED_TRACE("line \"" + Printable(c.line) + "\"");
  Write(file_, "t\r\n" + c.line + "\r\n7\r\n");
  SavedRecord rec = Previous();
  if (c.value) {
    ASSERT_NO_THROW(ReadSaveFile(file_, rec));
    EXPECT_EQ(rec.clear_count, *c.value);
  } else {
    try {
      ReadSaveFile(file_, rec);
      ADD_FAILURE() << "the load went through, clear count " << rec.clear_count;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.code(), kNotANumber);
    }
    // A refused line must leave clear_count as it was, and level, the field after it, must not be
    // read either.
    EXPECT_EQ(rec.clear_count, Previous().clear_count);
    EXPECT_EQ(rec.level, Previous().level);
  }
}

// Runs longer than 32 bytes are refused rather than cut to 32: see the reader.
const std::string k30Zeros(30, '0');

// Blanks before the run include tab, NUL and 0x1F. A run ends at a space, so "-12 x" loads, but
// letters, dots or commas joined to it are refused. Thirty zeros followed by "12" is 32 bytes and
// loads as 12; followed by "012" it is 33 bytes and is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, NumberField,
    ::testing::Values(NumberCase{"7", 7}, NumberCase{" \t 7", 7}, NumberCase{std::string("\0\x1f", 2) + "7", 7},
                      NumberCase{"+0", 0}, NumberCase{"-0", 0}, NumberCase{"007", 7}, NumberCase{"-12 x", -12},
                      NumberCase{"2147483647", 2147483647}, NumberCase{"-2147483648", -2147483648},
                      NumberCase{"2147483648", std::nullopt}, NumberCase{"-2147483649", std::nullopt},
                      NumberCase{"99999999999", std::nullopt}, NumberCase{"$0", 0}, NumberCase{"$ff", 255},
                      NumberCase{"$00000000FFFFFFFF", -1}, NumberCase{"$100000000", std::nullopt},
                      NumberCase{"$", std::nullopt}, NumberCase{"$G1", std::nullopt},
                      NumberCase{"$-1", std::nullopt}, NumberCase{"-$1", std::nullopt},
                      NumberCase{"+", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{"--1", std::nullopt}, NumberCase{"+-1", std::nullopt},
                      NumberCase{"1-", std::nullopt}, NumberCase{"12abc", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"1.5", std::nullopt},
                      NumberCase{"1,000", std::nullopt}, NumberCase{"\x82\x50", std::nullopt},
                      NumberCase{k30Zeros + "12", 12}, NumberCase{k30Zeros + "012", std::nullopt},
                      NumberCase{"1234567890123456789012345678901234567890", std::nullopt},
                      // A blank line: the number is the next one in the file.
                      NumberCase{"", 7}));

}  // namespace
}  // namespace save_test
