#include "tabrix/core/code_page_text.h"

#include <utility>

#include "plat/code_page.h"
#include "tabrix/core/display_text.h"

namespace tabrix {

namespace {

// One UTF-8 character at `i`: its code and length, or nothing when the bytes there are not
// a well-formed character (a stray continuation, a cut sequence, an overlong form, a
// surrogate or a code past U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> Utf8At(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1FU;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0FU;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07U;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + extra >= text.size()) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6U) | (next & 0x3FU);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, std::size_t>{c, extra + 1};
}

}  // namespace

std::optional<std::string> CodePageFromUtf8(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto character = Utf8At(text, i);
    if (!character) return std::nullopt;
    const std::optional<unsigned char> byte = plat::unicode_to_code_page(character->first);
    if (!byte) return std::nullopt;
    result += static_cast<char>(*byte);
    i += character->second;
  }
  return result;
}

std::string Utf8FromCodePage(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size());
  for (char c : bytes)
    AppendUtf8(result, plat::code_page_to_unicode(static_cast<unsigned char>(c)));
  return result;
}

std::string ReportFileName(std::string_view name) {
  std::string result;
  for (std::size_t i = 0; i < name.size();) {
    const auto character = Utf8At(name, i);
    if (!character) return Utf8FromCodePage(name);
    if (plat::unicode_to_code_page(character->first))
      AppendUtf8(result, character->first);
    else
      result += '?';
    i += character->second;
  }
  return result;
}

}  // namespace tabrix
