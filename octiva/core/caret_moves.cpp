#include "octiva/core/caret_moves.h"

namespace octiva {

RawPlace caret_key_target(const HexLayout& layout, CaretKey key, bool ctrl, bool hex_pane,
                          std::int32_t offset, int nibble) {
  const std::int64_t row = layout.bytes_per_row;
  RawPlace place{offset, nibble};
  switch (key) {
    case CaretKey::PageUp:
      place.offset -= layout.page_bytes();
      break;
    case CaretKey::PageDown:
      place.offset += layout.page_bytes();
      break;
    case CaretKey::End:
      place.offset = ctrl ? std::int64_t{layout.data_length} - 1 : offset + row - offset % row - 1;
      place.nibble = 1;
      break;
    case CaretKey::Home:
      place.offset = ctrl ? 0 : offset - offset % row;
      place.nibble = 0;
      break;
    case CaretKey::Left:
      if (hex_pane)
        place.nibble -= 1;
      else
        place.offset -= 1;
      break;
    case CaretKey::Up:
      place.offset -= row;
      break;
    case CaretKey::Right:
      if (hex_pane)
        place.nibble += 1;
      else
        place.offset += 1;
      break;
    case CaretKey::Down:
      place.offset += row;
      break;
  }
  return place;
}

std::uint8_t with_hex_digit(std::uint8_t byte, int digit, int nibble) {
  if (nibble == 1) return static_cast<std::uint8_t>((byte & 0xF0) | digit);
  return static_cast<std::uint8_t>((digit << 4) | (byte & 0x0F));
}

std::optional<int> hex_digit_value(char32_t code) {
  if (code >= U'0' && code <= U'9') return static_cast<int>(code - U'0');
  if (code >= U'A' && code <= U'F') return static_cast<int>(code - U'A') + 10;
  if (code >= U'a' && code <= U'f') return static_cast<int>(code - U'a') + 10;
  return std::nullopt;
}

}  // namespace octiva
