// Bytes as characters: the EBCDIC table and the quoted field texts of the reports.
#include <string>

#include <gtest/gtest.h>

#include "tabrix/core/display_text.h"
#include "tabrix/core/ebcdic_table.h"

namespace tabrix {
namespace {

TEST(EbcdicTable, ShowsTheListedCharactersAndDotsElsewhere) {
  const EbcdicTable& t = TheEbcdicTable();
  EXPECT_EQ(t[0x81], 'a');
  EXPECT_EQ(t[0x4F], '|');
  EXPECT_EQ(t[0x6A], '|');
  EXPECT_EQ(t[0xE1], '.');
  EXPECT_EQ(t[0xAD], '\xDD');
  EXPECT_EQ(t[0x4A], '\xA2');
  EXPECT_EQ(t[0x5F], '\xAC');
  EXPECT_EQ(t[0x40], ' ');
  EXPECT_EQ(t[0x7F], '"');
  EXPECT_EQ(t[0x79], '`');
  EXPECT_EQ(t[0xA1], '~');
  EXPECT_EQ(t[0xC0], '{');
  EXPECT_EQ(t[0xC9], 'I');
  EXPECT_EQ(t[0xD9], 'R');
  EXPECT_EQ(t[0xE0], '\\');
  EXPECT_EQ(t[0xE9], 'Z');
  EXPECT_EQ(t[0xF9], '9');
  EXPECT_EQ(t[0x00], '.');
  EXPECT_EQ(t[0xFF], '.');
  EXPECT_EQ(t[0x8A], '.');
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
