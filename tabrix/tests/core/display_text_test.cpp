// Bytes as characters: the EBCDIC table and the quoted field texts of the reports.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/display_text.h"
#include "tabrix/core/ebcdic_table.h"
#include "tabrix/core/extract_file.h"

namespace tabrix {
namespace {

// The 037 table as our display has always shown it, written out byte by byte: every byte
// not listed shows as ".".
EbcdicTable WrittenOut037() {
  EbcdicTable table;
  table.fill('.');
  auto put = [&](std::size_t first, std::string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) table[first + i] = chars[i];
  };
  table[0x40] = ' ';
  put(0x4A, "\xA2.<(+|&");   // 0xA2 is the cent sign in Windows-1252
  put(0x5A, "!$*);\xAC-/");  // 0xAC is the not sign
  put(0x6A, "|,%_>?");
  put(0x79, "`:#@'=\"");
  put(0x81, "abcdefghi");
  put(0x91, "jklmnopqr");
  put(0xA1, "~stuvwxyz");
  table[0xAD] = '\xDD';  // Y acute
  put(0xBA, "[]");
  put(0xC0, "{ABCDEFGHI");
  put(0xD0, "}JKLMNOPQR");
  table[0xE0] = '\\';
  put(0xE2, "STUVWXYZ");
  put(0xF0, "0123456789");
  return table;
}

TEST(EbcdicTable, CodePage037FromIcuIsTheTableWrittenOut) {
  const EbcdicTable& icu = EbcdicTableFor(37);
  const EbcdicTable expected = WrittenOut037();
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(icu[static_cast<std::size_t>(b)], expected[static_cast<std::size_t>(b)]) << b;
  // A code page that is not offered reads as 037.
  EXPECT_EQ(EbcdicTableFor(12345), icu);
}

TEST(EbcdicTable, EveryListedCodePageIsOffered) {
  std::vector<std::int32_t> numbers;
  for (const EbcdicCodePage& page : EbcdicCodePages()) numbers.push_back(page.number);
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{37,   273,  277,  278,  280,  284,  285,  297,
                                                500,  871,  875,  1047, 1140, 1141, 1142, 1143,
                                                1144, 1145, 1146, 1147, 1148, 1149}));
  EXPECT_TRUE(EbcdicCodePageOffered(875));
  EXPECT_FALSE(EbcdicCodePageOffered(1026));
}

// The Unicode table is what the pane and the reports show; the Windows-1252 one, for the
// dump rows' text, must agree with it wherever Windows-1252 has the character, and show
// "." only where it has not.
TEST(EbcdicTable, TheUnicodeAndWindows1252TablesAgree) {
  for (const EbcdicCodePage& page : EbcdicCodePages()) {
    const EbcdicTable& ansi = EbcdicTableFor(page.number);
    const EbcdicCharacters& unicode = EbcdicCharactersFor(page.number);
    for (int b = 0; b < 256; ++b) {
      const auto i = static_cast<std::size_t>(b);
      if (ansi[i] != '.' || page.number != 875) {
        EXPECT_EQ(CellCharacter(ansi[i]), unicode[i]) << page.number << " byte " << b;
      }
    }
  }
}

// Code page 875: the Greek letters, which Windows-1252 lacks, and the punctuation it
// moves, in the pane and in the extract.
TEST(EbcdicTable, CodePage875ShowsAndExtractsGreekLetters) {
  const EbcdicCharacters& greek = EbcdicCharactersFor(875);
  const std::pair<std::uint8_t, char32_t> bytes[] = {
      {0x41, U'\u0391'}, {0x42, U'\u0392'}, {0x59, U'\u03A3'}, {0x67, U'\u03A9'},
      {0x8A, U'\u03B1'}, {0xBA, U'\u03C2'}, {0xBB, U'\u03C4'}, {0x4A, U'['},
      {0x5A, U']'},      {0x4F, U'!'},      {0x6A, U'|'},      {0xB0, U'\u00A3'},
      {0xC1, U'A'},      {0x81, U'a'},      {0xF0, U'0'},      {0x74, U'.'},  // no-break space
  };
  for (const auto& [byte, shown] : bytes) {
    EXPECT_EQ(greek[byte], shown) << "byte " << static_cast<int>(byte);
    EXPECT_EQ(DisplayCharacter(byte, CharacterSet::Ebcdic(875)), shown);
  }
  // The reports' table keeps what Windows-1252 has.
  EXPECT_EQ(EbcdicTableFor(875)[0x41], '.');
  EXPECT_EQ(EbcdicTableFor(875)[0x4A], '[');
  EXPECT_EQ(EbcdicTableFor(875)[0xB0], '\xA3');

  ExtractFieldList list;
  list.Add({"NAME", 0, 8, 'T', 'B', 0});
  EXPECT_EQ(ExtractRecordLine(list, "\x41\x8A\x42\x8B\x4A\x5A\x40\xB0", CharacterSet::Ebcdic(875)),
            "'\u0391\u03B1\u0392\u03B2[] \u00A3'");
}

// Bytes where each code page differs from 037, as that code page has them (Windows-1252).
TEST(EbcdicTable, EachCodePageShowsItsOwnCharacters) {
  struct Case {
    std::int32_t page;
    std::vector<std::pair<std::uint8_t, char>> bytes;
  };
  const Case cases[] = {
      {273,
       {{0x4A, '\xC4'}, {0x4F, '!'}, {0x5A, '\xDC'}, {0x63, '['}, {0x7C, '\xA7'}, {0xA1, '\xDF'}}},
      {277, {{0x4A, '#'}, {0x5A, '\xA4'}, {0x6A, '\xF8'}, {0x9E, '['}, {0x7B, '\xC6'}}},
      {278, {{0x4A, '\xA7'}, {0x5A, '\xA4'}, {0x6A, '\xF6'}, {0x79, '\xE9'}, {0xE0, '\xC9'}}},
      {280, {{0x4A, '\xB0'}, {0x5A, '\xE9'}, {0x6A, '\xF2'}, {0x7B, '\xA3'}, {0x90, '['}}},
      {284, {{0x4A, '['}, {0x4F, '|'}, {0x5A, ']'}, {0x6A, '\xF1'}, {0x7B, '\xD1'}}},
      {285, {{0x4A, '$'}, {0x5B, '\xA3'}, {0xB1, '['}}},
      {297, {{0x4A, '\xB0'}, {0x5A, '\xA7'}, {0x6A, '\xF9'}, {0x7B, '\xA3'}, {0x90, '['}}},
      {500, {{0x4A, '['}, {0x4F, '!'}, {0x5A, ']'}, {0x5F, '^'}, {0xB0, '\xA2'}, {0xBB, '|'}}},
      {871, {{0x4A, '\xDE'}, {0x5A, '\xC6'}, {0x5F, '\xD6'}, {0x79, '\xF0'}, {0xAE, '['}}},
      {1047, {{0x5F, '^'}, {0xAD, '['}, {0xBD, ']'}, {0xB0, '\xAC'}, {0xBA, '\xDD'}}},
      {1140, {{0x9F, '\x80'}, {0x4A, '\xA2'}, {0xBA, '['}}},
      {1141, {{0x9F, '\x80'}, {0x4A, '\xC4'}}},
      {1142, {{0x5A, '\x80'}, {0x4A, '#'}}},
      {1143, {{0x5A, '\x80'}, {0x4A, '\xA7'}}},
      {1144, {{0x9F, '\x80'}, {0x5A, '\xE9'}}},
      {1145, {{0x9F, '\x80'}, {0x4A, '['}}},
      {1146, {{0x9F, '\x80'}, {0x4A, '$'}}},
      {1147, {{0x9F, '\x80'}, {0x5A, '\xA7'}}},
      {1148, {{0x9F, '\x80'}, {0x4A, '['}}},
      {1149, {{0x9F, '\x80'}, {0x4A, '\xDE'}}},
  };
  for (const Case& c : cases) {
    const EbcdicTable& t = EbcdicTableFor(c.page);
    for (const auto& [byte, shown] : c.bytes)
      EXPECT_EQ(t[byte], shown) << c.page << " byte " << static_cast<int>(byte);
    // What every code page shares with 037 shows as it does there.
    EXPECT_EQ(t[0xC1], 'A') << c.page;
    EXPECT_EQ(t[0xF0], '0') << c.page;
    EXPECT_EQ(t[0x00], '.') << c.page;
    EXPECT_EQ(DisplayChar(0x9F, CharacterSet::Ebcdic(c.page)), t[0x9F]);
  }
}

class GreekExtract : public testing::RecordFileTest {};

// A long text field takes the extract's block-wise path: the Greek letters go through it as
// they do through one record's line.
TEST_F(GreekExtract, AWholeFileExtractWritesTheGreekLettersInUtf8) {
  std::string record;
  std::string expected;
  for (int i = 0; i < 100; ++i) {
    const int letter = i % 9;  // Alpha to Iota at 0x41 to 0x49, alpha to iota at 0x8A up
    record += static_cast<char>(i % 2 == 0 ? 0x41 + letter : 0x8A + letter % 6);
    AppendUtf8(expected, i % 2 == 0 ? U'\u0391' + static_cast<char32_t>(letter)
                                    : U'\u03B1' + static_cast<char32_t>(letter % 6));
  }
  Open(record + record, 100);
  ExtractFieldList list;
  list.Add({"GREEK", 0, 100, 'T', 'B', 0});
  const auto out = temp.dir() / "greek.csv";
  WriteExtractFile(state, list, out, CharacterSet::Ebcdic(875), {});
  EXPECT_EQ(plat::testkit::read_file(out), "'GREEK'\n'" + expected + "'\n'" + expected + "'\n");
}

TEST(DisplayChar, AsciiLowBytesAreDotsOthersThemselves) {
  EXPECT_EQ(DisplayChar(0x0F, CharacterSet::ASCII), '.');
  EXPECT_EQ(DisplayChar(0x10, CharacterSet::ASCII), '\x10');
  EXPECT_EQ(DisplayChar(0x81, CharacterSet::ASCII), '\x81');
  EXPECT_EQ(DisplayChar(0x81, CharacterSet::EBCDIC), 'a');
}

TEST(QuoteDisplayText, QuotesAndSummarisesRuns) {
  struct Case {
    std::string bytes;
    bool allSame;
    CharacterSet set;
    std::string text;
  };
  const Case cases[] = {
      {"AAAA", true, CharacterSet::ASCII, "All 'A'"},
      {"A", true, CharacterSet::ASCII, "'A'"},
      {"AB", true, CharacterSet::ASCII, "'AB'"},
      {"AAAA", false, CharacterSet::ASCII, "'AAAA'"},
      {"", true, CharacterSet::ASCII, "''"},
      {std::string("\x01\x02", 2), true, CharacterSet::ASCII, "All '.'"},
      {"\xC1\xC1\xC1", true, CharacterSet::EBCDIC, "All 'A'"},
      {"\xF0\xF1", true, CharacterSet::EBCDIC, "'01'"},
      {"\x40\x40", false, CharacterSet::EBCDIC, "'  '"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteDisplayText(c.bytes, c.allSame, c.set), c.text) << c.text;
  }
}

TEST(RepeatText, RepeatsOrGivesNothing) {
  EXPECT_EQ(RepeatText("-", 3), "---");
  EXPECT_EQ(RepeatText("ab", 2), "abab");
  EXPECT_EQ(RepeatText("-", 0), "");
  EXPECT_EQ(RepeatText("-", -4), "");
}

}  // namespace
}  // namespace tabrix
