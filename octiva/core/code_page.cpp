#include "octiva/core/code_page.h"

#include "octiva/core/row_text.h"

namespace octiva {

std::optional<char32_t> byte_character(std::uint8_t byte) {
  const char16_t c = code_page_char(byte);
  if (c == u'.' && byte != '.') return std::nullopt;
  return c;
}

std::optional<std::uint8_t> character_to_byte(char32_t c) {
  for (int b = 0x80; b < 0xA0; ++b)
    if (byte_character(static_cast<std::uint8_t>(b)) == c) return static_cast<std::uint8_t>(b);
  if (c < 0x100 && (c < 0x80 || c >= 0xA0)) return static_cast<std::uint8_t>(c);
  return std::nullopt;
}

}  // namespace octiva
