#include "octiva/core/row_text.h"

#include <algorithm>
#include <cstdio>

#include "plat/code_page.h"

namespace octiva {

char display_char(std::uint8_t byte, bool upper_characters) {
  if (byte < 0x20) return '.';
  if (byte >= 0x7F && !upper_characters) return '.';
  return static_cast<char>(byte);
}

std::string format_row(std::int32_t row_offset, const std::uint8_t* bytes, int n, int bytes_per_row,
                       bool hex_address, bool upper_characters) {
  static constexpr char digits[] = "0123456789ABCDEF";
  const int char_column = 3 * bytes_per_row + 11;
  std::string text(static_cast<std::size_t>(char_column + bytes_per_row), ' ');
  if (n > 0 || row_offset == 0) {
    char address[16];
    std::snprintf(address, sizeof address, hex_address ? "%08X" : "%08u",
                  static_cast<unsigned>(row_offset));
    text.replace(0, 8, address, 8);
  }
  for (int k = 0; k < n; ++k) {
    const std::uint8_t byte = bytes[k];
    text[static_cast<std::size_t>(10 + 3 * k)] = digits[byte >> 4];
    text[static_cast<std::size_t>(11 + 3 * k)] = digits[byte & 0x0F];
    text[static_cast<std::size_t>(char_column + k)] = display_char(byte, upper_characters);
  }
  return text;
}

RowHighlight selection_in_row(std::int32_t lo, std::int32_t hi, std::int32_t row_offset,
                              int bytes_per_row) {
  const auto t =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{lo} - row_offset, 0, bytes_per_row));
  const auto u =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{hi} - row_offset, 0, bytes_per_row));
  RowHighlight highlight;
  if ((t < bytes_per_row || u > 0) && t != u) {
    highlight.hex_column = 3 * t + 10;
    highlight.hex_count = (u - t) * 3 - 1;  // the space after the last byte stays plain
    highlight.char_column = 3 * bytes_per_row + 11 + t;
    highlight.char_count = u - t;
  }
  return highlight;
}

std::string offset_pane_text(std::uint32_t caret_offset) {
  char text[64];
  std::snprintf(text, sizeof text, "Ofs %u  0x%X", caret_offset, caret_offset);
  return text;
}

std::string selection_pane_text(std::uint32_t selection_length) {
  if (selection_length == 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, "Sel %u  0x%X", selection_length, selection_length);
  return text;
}

char32_t pane_character(std::uint8_t byte) {
  return plat::code_page_assigns(byte) ? plat::code_page_to_unicode(byte) : U'.';
}

}  // namespace octiva
