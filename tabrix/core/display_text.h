#pragma once
// Bytes turned into the characters the user sees.

#include <cstdint>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"

namespace tabrix {

// One byte as a single-cell character in Windows-1252: EBCDIC through the table; ASCII
// bytes below 0x10 as ".", the others unchanged.
char DisplayChar(std::uint8_t byte, CharacterSet set);

// The character the character pane, the printed dump and the extract show for a byte, as
// Unicode: EBCDIC through the code page's Unicode table (the Greek letters of 875
// included), ASCII as CellCharacter(DisplayChar(byte, set)).
char32_t DisplayCharacter(std::uint8_t byte, CharacterSet set);

// The character a report shows for a byte, as Unicode: EBCDIC through the code page's
// Unicode table (the Greek letters of 875 included), ASCII as the Windows-1252 character
// of DisplayChar(byte, set).
char32_t ReportCharacter(std::uint8_t byte, CharacterSet set);

// The character the dump's character cell draws for a byte of display text (Windows-1252,
// as DisplayChar gives it): the code page's character, or U+25A1 (a white square) for a
// byte without a glyph of its own (the control codes and the five unassigned bytes), so
// that every byte still takes one cell.
char32_t CellCharacter(char displayByte);

// `c` appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The quoted text of a field for reports, in UTF-8 (ReportCharacter for each byte):
// "'text'", or "All 'c'" when `allSame` is set and the text has at least 2 characters
// that are all the same.
std::string QuoteDisplayText(std::string_view bytes, bool allSame, CharacterSet set);

// `text` repeated n times; empty for n <= 0.
std::string RepeatText(std::string_view text, std::int64_t n);

}  // namespace tabrix
