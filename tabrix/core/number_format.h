#pragma once
// Numbers in reports and in the extract file. No fixed buffers: a 255-byte binary field
// is about 10^614 and is printed in full.

#include <cstdint>
#include <string>

namespace tabrix {

// The user's separators for numbers in reports, as Windows-1252 text.
struct NumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};

// The separators of the locale in force (LC_NUMERIC, which the application takes from the
// user's environment at start). A separator the code page cannot show becomes a space for
// thousands and "." for decimals; a locale without a thousands separator gives none.
NumberSeparators PlatformNumberSeparators();

// "%*.0d": right-aligned in `width` characters, never cut; width 0 is "%d".
std::string FormatInteger(std::int64_t value, int width = 0);

// "%18.*n": `decimals` digits after the decimal separator, rounded, digits grouped by three
// with the thousands separator, right-aligned in `width` characters and never cut. Minus
// zero prints as zero.
std::string FormatNumber(long double value, int decimals, int width,
                         const NumberSeparators& separators);

// "%18.*f" trimmed of its padding: fixed notation, no grouping, always "." as the decimal
// separator (the extract is comma-separated; a comma there would add columns).
std::string FormatFixed(long double value, int decimals);

}  // namespace tabrix
