#pragma once
// Where a navigation key takes the caret, before the place is normalised.

#include <cstdint>
#include <optional>

#include "octiva/core/hex_layout.h"

namespace octiva {

enum class CaretKey { PageUp, PageDown, End, Home, Left, Up, Right, Down };

struct RawPlace {
  std::int64_t offset = 0;
  int nibble = 0;
};

RawPlace caret_key_target(const HexLayout& layout, CaretKey key, bool ctrl, bool hex_pane,
                          std::int32_t offset, int nibble);

// The byte after typing a hex digit into it: the high or the low half replaced.
std::uint8_t with_hex_digit(std::uint8_t byte, int digit, int nibble);
// The value of a hex digit typed in the hex pane ("a" to "f" count as "A" to "F"), or
// nullopt for any other character.
std::optional<int> hex_digit_value(char32_t code);

}  // namespace octiva
