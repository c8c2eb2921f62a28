#include "octiva/core/find_pattern_text.h"

#include "octiva/core/row_text.h"
#include "plat/code_page.h"

namespace octiva {

namespace {

bool is_hex_digit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'F');
}

}  // namespace

EditRuleResult apply_hex_edit_rule(std::u32string text, int caret) {
  EditRuleResult result;
  std::size_t i = 0;
  auto remove = [&] {
    text.erase(i, 1);
    if (static_cast<int>(i) < caret) --caret;
  };
  while (i < text.size()) {
    if (i % 3 != 2) {
      char32_t c = text[i];
      if (c == U' ') {
        remove();
        continue;
      }
      if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
      if (!is_hex_digit(c)) {
        remove();
        result.beep = true;
        continue;
      }
      text[i] = c;
    } else if (text[i] != U' ') {
      text.insert(i, 1, U' ');
      if (static_cast<int>(i) < caret) ++caret;
    }
    ++i;
  }
  result.text = std::move(text);
  result.caret = caret;
  return result;
}

std::vector<std::uint8_t> hex_text_to_bytes(const std::u32string& text, std::size_t max_bytes,
                                            bool* complete) {
  std::vector<std::uint8_t> bytes;
  int high = 0;
  std::size_t i = 0;
  for (; i < text.size() && bytes.size() < max_bytes; ++i) {
    const char32_t c = text[i];
    const int value = static_cast<int>(c > U'9' ? c - 55 : c - 48);
    if (i % 3 == 0) high = value;
    if (i % 3 == 1) bytes.push_back(static_cast<std::uint8_t>((high << 4) + value));
  }
  if (complete) *complete = (text.size() + 1) / 3 <= max_bytes;
  return bytes;
}

std::u32string bytes_to_hex_text(const std::vector<std::uint8_t>& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::u32string text;
  text.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) {
    text.push_back(static_cast<char32_t>(digits[b >> 4]));
    text.push_back(static_cast<char32_t>(digits[b & 15]));
    text.push_back(U' ');
  }
  return text;
}

std::u32string bytes_to_pattern_text(const std::vector<std::uint8_t>& bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (std::uint8_t b : bytes) text.push_back(b < 0x20 ? U'.' : pane_character(b));
  return text;
}

TextRuleResult apply_text_edit_rule(std::u32string text, int caret) {
  TextRuleResult result;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<unsigned char> byte = plat::unicode_to_code_page(text[i]);
    if (!byte) {
      text.erase(i, 1);
      if (static_cast<int>(i) < caret) --caret;
      result.edit.beep = true;
      continue;
    }
    result.bytes.push_back(*byte);
    ++i;
  }
  result.edit.text = std::move(text);
  result.edit.caret = caret;
  return result;
}

}  // namespace octiva
