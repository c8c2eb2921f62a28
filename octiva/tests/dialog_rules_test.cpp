// The text rules of the Find and Go to dialogs, as tables of typed texts and results.
#include <gtest/gtest.h>

#include "octiva/core/find_pattern_text.h"
#include "octiva/core/goto_offset.h"

namespace octiva {

namespace {

std::u32string u32(const char* text) {
  std::u32string out;
  for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

TEST(FindPatternText, HexEditRule) {
  struct Case {
    const char* typed;
    int caret;
    const char* text;
    int new_caret;
    bool beep;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"41 42", 5, "41 42", 5, false, {0x41, 0x42}},
      {"4142", 4, "41 42", 5, false, {0x41, 0x42}},  // a space goes in before the 3rd digit
      {"4g", 2, "4", 1, true, {}},                   // a bad digit beeps; a lone digit no byte
      {"ab cd", 5, "AB CD", 5, false, {0xAB, 0xCD}},
      {" 41", 3, "41", 2, false, {0x41}},  // a space where a digit belongs goes
      {"41  42", 6, "41 42", 5, false, {0x41, 0x42}},
      {"4x1", 1, "41", 1, true, {0x41}},  // removal after the caret leaves it
      {"0a1b2c", 0, "0A 1B 2C", 0, false, {0x0A, 0x1B, 0x2C}},
  };
  for (const Case& c : cases) {
    const EditRuleResult r = apply_hex_edit_rule(u32(c.typed), c.caret);
    EXPECT_EQ(r.text, u32(c.text)) << c.typed;
    EXPECT_EQ(r.caret, c.new_caret) << c.typed;
    EXPECT_EQ(r.beep, c.beep) << c.typed;
    EXPECT_EQ(hex_text_to_bytes(r.text), c.bytes) << c.typed;
  }
}

TEST(FindPatternText, TextEditRuleAndTheShownText) {
  const TextRuleResult ab = apply_text_edit_rule(u32("AB"), 2);
  EXPECT_EQ(bytes_to_hex_text(ab.bytes), u32("41 42 "));
  EXPECT_FALSE(ab.edit.beep);
  // A character the code page cannot hold is dropped with the beep; the euro sign is 0x80.
  const TextRuleResult cyrillic = apply_text_edit_rule(U"a\u044F\u20AC", 3);
  EXPECT_EQ(cyrillic.edit.text, U"a\u20AC");
  EXPECT_EQ(cyrillic.edit.caret, 2);
  EXPECT_TRUE(cyrillic.edit.beep);
  EXPECT_EQ(cyrillic.bytes, (std::vector<std::uint8_t>{0x61, 0x80}));
  // Bytes below 0x20 show as dots; editing the text then makes them 0x2E.
  EXPECT_EQ(bytes_to_pattern_text({0x00, 0x41, 0x1F, 0x20, 0xE9}), U".A. \u00E9");
  EXPECT_EQ(apply_text_edit_rule(bytes_to_pattern_text({0x00}), 0).bytes,
            (std::vector<std::uint8_t>{0x2E}));
}

TEST(FindPatternText, At512BytesThePatternIsFull) {
  std::u32string text = bytes_to_hex_text(std::vector<std::uint8_t>(512, 0x7A));
  bool complete = false;
  EXPECT_EQ(hex_text_to_bytes(text, max_pattern_bytes, &complete).size(), 512u);
  EXPECT_TRUE(complete);
  text += u32("7A");
  EXPECT_EQ(hex_text_to_bytes(text, max_pattern_bytes, &complete).size(), 512u);
  EXPECT_FALSE(complete) << "a 513th byte is refused, not silently cut";
  text.pop_back();
  hex_text_to_bytes(text, max_pattern_bytes, &complete);
  EXPECT_TRUE(complete) << "a lone digit makes no byte";
}

TEST(GotoOffset, TextsAndOrigins) {
  struct Case {
    const char* text;
    GotoOrigin origin;
    std::optional<std::int64_t> target;  // nullopt: the offset message
  } cases[] = {
      {"0x10", GotoOrigin::Beginning, 16},
      {"0X1f", GotoOrigin::Beginning, 31},
      {"-1", GotoOrigin::End, 99},
      {"010", GotoOrigin::Beginning, 8},  // octal
      {"  +12abc", GotoOrigin::Cursor, 22},
      {"09", GotoOrigin::Beginning, 0},  // octal stops at the 9
      {"0x", GotoOrigin::Beginning, 0},  // the 0 converts, the x does not
      {"0x7FFFFFFF", GotoOrigin::End, 0x7FFFFFFFLL + 100},
      {"0x100000000", GotoOrigin::Beginning, 0x100000000LL},
      {"99999999999999999999999", GotoOrigin::End, (std::int64_t{1} << 62) + 100},
      {"", GotoOrigin::Beginning, std::nullopt},
      {"junk", GotoOrigin::Beginning, std::nullopt},
      {"-", GotoOrigin::Beginning, std::nullopt},
      {" \t", GotoOrigin::Beginning, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::int64_t> value = parse_offset(c.text);
    ASSERT_EQ(value.has_value(), c.target.has_value()) << c.text;
    if (value) {
      EXPECT_EQ(goto_target(*value, c.origin, 100, 10), *c.target) << c.text;
    }
  }
  EXPECT_EQ(caret_position_text(0x1F), "0x1F\r\n31");
  EXPECT_EQ(caret_position_text(0), "0x0\r\n0");
}

}  // namespace

}  // namespace octiva
