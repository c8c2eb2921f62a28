#pragma once
// Bytes turned into the characters the user sees.

#include <cstdint>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"

namespace tabrix {

// One byte as a single-cell character (Windows-1252): EBCDIC through the table; ASCII
// bytes below 0x10 as ".", the others unchanged.
char DisplayChar(std::uint8_t byte, CharacterSet set);

// The quoted text of a field for reports: "'text'", or "All 'c'" when `allSame` is set and
// the converted text has at least 2 characters that are all the same.
std::string QuoteDisplayText(std::string_view bytes, bool allSame, CharacterSet set);

// `text` repeated n times; empty for n <= 0.
std::string RepeatText(std::string_view text, std::int64_t n);

}  // namespace tabrix
