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
  return format_row_columns(row_offset, bytes, n, bytes_per_row, hex_address, upper_characters, 0,
                            4 * bytes_per_row + 11);
}

std::string format_row_columns(std::int32_t row_offset, const std::uint8_t* bytes, int n,
                               int bytes_per_row, bool hex_address, bool upper_characters,
                               int first, int end) {
  static constexpr char digits[] = "0123456789ABCDEF";
  const int char_column = 3 * bytes_per_row + 11;
  end = std::clamp(end, 0, char_column + bytes_per_row);
  first = std::clamp(first, 0, end);
  std::string text(static_cast<std::size_t>(end - first), ' ');
  auto put = [&](int column, char c) {
    if (column >= first && column < end) text[static_cast<std::size_t>(column - first)] = c;
  };
  if ((n > 0 || row_offset == 0) && first < 8) {
    char address[16];
    std::snprintf(address, sizeof address, hex_address ? "%08X" : "%08u",
                  static_cast<unsigned>(row_offset));
    for (int i = 0; i < 8; ++i) put(i, address[i]);
  }
  // The bytes whose hex cells or characters fall into the columns.
  const int hex_from = std::max((first - 11) / 3, 0);
  const int hex_to = std::min((end - 10 + 2) / 3, n);
  for (int k = hex_from; k < hex_to; ++k) {
    put(10 + 3 * k, digits[bytes[k] >> 4]);
    put(11 + 3 * k, digits[bytes[k] & 0x0F]);
  }
  const int char_from = std::max(first - char_column, 0);
  const int char_to = std::min(end - char_column, n);
  for (int k = char_from; k < char_to; ++k)
    put(char_column + k, display_char(bytes[k], upper_characters));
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
