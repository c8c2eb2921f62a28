#pragma once
// The text of one display row and of the status panes, as bytes: the address, the hex
// cells and the characters. Bytes from 0x80 up stay single bytes of the platform code
// page (Windows-1252); the widget turns them into the font's characters.

#include <cstdint>
#include <string>

namespace octiva {

// A byte as the character pane shows it: below 0x20 a dot; 0x7F to 0xFF a dot unless
// upper characters are shown; everything else itself.
char display_char(std::uint8_t byte, bool upper_characters);

// char_column + bytes_per_row characters (char_column = 3 * bytes_per_row + 11): spaces,
// then the address when n > 0 or the row is at offset 0, then the n bytes.
std::string format_row(std::int32_t row_offset, const std::uint8_t* bytes, int n, int bytes_per_row,
                       bool hex_address, bool upper_characters);
// Columns [first, end) of the same row, for a window that shows only part of a very wide
// row: the cost follows the columns asked for, not the row's width.
std::string format_row_columns(std::int32_t row_offset, const std::uint8_t* bytes, int n,
                               int bytes_per_row, bool hex_address, bool upper_characters,
                               int first, int end);

// The parts of a row drawn in selection colours, in character columns of the row text.
struct RowHighlight {
  int hex_column = 0;
  int hex_count = 0;  // 0: nothing of this row is selected
  int char_column = 0;
  int char_count = 0;
};
RowHighlight selection_in_row(std::int32_t lo, std::int32_t hi, std::int32_t row_offset,
                              int bytes_per_row);

// The status-bar texts: "Ofs %u  0x%lX" and "Sel %u  0x%lX" (empty without a selection).
std::string offset_pane_text(std::uint32_t caret_offset);
std::string selection_pane_text(std::uint32_t selection_length);

// The character the panes draw for a byte of the platform code page; the five bytes the
// code page leaves unassigned are drawn as a dot.
char32_t pane_character(std::uint8_t byte);

}  // namespace octiva
