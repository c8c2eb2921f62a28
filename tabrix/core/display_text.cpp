#include "tabrix/core/display_text.h"

#include <algorithm>

#include "plat/code_page.h"
#include "tabrix/core/ebcdic_table.h"

namespace tabrix {

char DisplayChar(std::uint8_t byte, CharacterSet set) {
  if (set.IsEbcdic()) return EbcdicTableFor(set.ebcdicCodePage)[byte];
  return byte < 0x10 ? '.' : static_cast<char>(byte);
}

char32_t DisplayCharacter(std::uint8_t byte, CharacterSet set) {
  if (set.IsEbcdic()) return EbcdicCharactersFor(set.ebcdicCodePage)[byte];
  return CellCharacter(DisplayChar(byte, set));
}

char32_t ReportCharacter(std::uint8_t byte, CharacterSet set) {
  if (set.IsEbcdic()) return EbcdicCharactersFor(set.ebcdicCodePage)[byte];
  return plat::code_page_to_unicode(static_cast<unsigned char>(DisplayChar(byte, set)));
}

char32_t CellCharacter(char displayByte) {
  constexpr char32_t kNoGlyph = 0x25A1;
  const auto b = static_cast<unsigned char>(displayByte);
  if (b < 0x20 || b == 0x7F || !plat::code_page_assigns(b)) return kNoGlyph;
  return plat::code_page_to_unicode(b);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0U | (c >> 6U));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0U | (c >> 12U));
    out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  } else {
    out += static_cast<char>(0xF0U | (c >> 18U));
    out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
    out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  }
}

std::string QuoteDisplayText(std::string_view bytes, bool allSame, CharacterSet set) {
  std::u32string characters;
  characters.reserve(bytes.size());
  for (char c : bytes) characters += ReportCharacter(static_cast<std::uint8_t>(c), set);
  std::string text;
  if (allSame && characters.size() >= 2 &&
      std::all_of(characters.begin(), characters.end(),
                  [&](char32_t c) { return c == characters.front(); })) {
    text = "All '";
    AppendUtf8(text, characters.front());
    return text + "'";
  }
  text.reserve(bytes.size() + 2);
  text += '\'';
  for (char32_t c : characters) AppendUtf8(text, c);
  return text + "'";
}

std::string RepeatText(std::string_view text, std::int64_t n) {
  std::string result;
  if (n <= 0) return result;
  result.reserve(text.size() * static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) result += text;
  return result;
}

}  // namespace tabrix
