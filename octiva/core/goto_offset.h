#pragma once
// The Go to dialog's arithmetic: the offset text read with an automatic base and the
// target counted from the beginning, the end or the caret, all in 64 bits so that no
// text can wrap into the 32-bit offsets of a document.

#include <cstdint>
#include <optional>
#include <string>

namespace octiva {

enum class GotoOrigin { Beginning = 0, End = 1, Cursor = 2 };

// Leading white space, an optional sign, then "0x"/"0X" and hex digits, a leading "0" and
// octal digits, or decimal digits; reading stops at the first character that does not fit.
// nullopt when no digit converts. Values beyond +-2^62 are held at that bound.
std::optional<std::int64_t> parse_offset(const std::string& text);

// The offset the caret goes to (the caller clamps it into the data).
std::int64_t goto_target(std::int64_t value, GotoOrigin origin, std::int64_t data_length,
                         std::int64_t caret_offset);

// The read-only caret text: "0x%lX\r\n%lu".
std::string caret_position_text(std::uint32_t caret_offset);

}  // namespace octiva
