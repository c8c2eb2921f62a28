#pragma once
// The two edits of the Find dialog as text rules, free of widgets: the hex edit holds two
// upper-case digits and a space per byte, the text edit the bytes as characters of the
// platform code page, and each is rebuilt from the other as the user types.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace octiva {

// The most bytes the dialog and a view keep for a pattern; longer ones are refused.
inline constexpr std::size_t max_pattern_bytes = 512;

struct EditRuleResult {
  std::u32string text;  // the corrected text of the edit that was typed in
  int caret = 0;        // its caret, moved with every removal or insertion before it
  bool beep = false;    // a character was refused
};

// The hex edit after an update: a space where a digit belongs is removed, digits are
// upper-cased, anything else where a digit belongs is removed with a beep, and a space is
// inserted where one belongs and another character stands.
EditRuleResult apply_hex_edit_rule(std::u32string text, int caret);

// Digits to bytes, three characters a byte, at most `max_bytes`; a final lone digit makes
// no byte. `complete` (when given) says whether every byte of the text fitted.
std::vector<std::uint8_t> hex_text_to_bytes(const std::u32string& text,
                                            std::size_t max_bytes = max_pattern_bytes,
                                            bool* complete = nullptr);

// "41 42 " for the bytes 0x41 0x42.
std::u32string bytes_to_hex_text(const std::vector<std::uint8_t>& bytes);

// The text edit's view of the bytes: below 0x20 a dot, every other byte its character.
std::u32string bytes_to_pattern_text(const std::vector<std::uint8_t>& bytes);

// The text edit after an update: each character becomes its code-page byte; a character
// the code page cannot hold is removed with a beep. `bytes` are what the hex edit shows.
struct TextRuleResult {
  EditRuleResult edit;
  std::vector<std::uint8_t> bytes;
};
TextRuleResult apply_text_edit_rule(std::u32string text, int caret);

}  // namespace octiva
