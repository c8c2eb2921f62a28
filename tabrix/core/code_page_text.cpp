#include "tabrix/core/code_page_text.h"

#include "plat/code_page.h"

namespace tabrix {

std::optional<std::string> CodePageFromUtf8(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07U;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6U) | (next & 0x3FU);
    }
    const std::optional<unsigned char> byte = plat::unicode_to_code_page(c);
    if (!byte) return std::nullopt;
    result += static_cast<char>(*byte);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return result;
}

}  // namespace tabrix
