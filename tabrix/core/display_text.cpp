#include "tabrix/core/display_text.h"

#include <algorithm>

#include "tabrix/core/ebcdic_table.h"

namespace tabrix {

char DisplayChar(std::uint8_t byte, CharacterSet set) {
  if (set == CharacterSet::EBCDIC) return TheEbcdicTable()[byte];
  return byte < 0x10 ? '.' : static_cast<char>(byte);
}

std::string QuoteDisplayText(std::string_view bytes, bool allSame, CharacterSet set) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) text += DisplayChar(static_cast<std::uint8_t>(c), set);
  if (allSame && text.size() >= 2 &&
      std::all_of(text.begin(), text.end(), [&](char c) { return c == text.front(); })) {
    return "All '" + std::string(1, text.front()) + "'";
  }
  return "'" + text + "'";
}

std::string RepeatText(std::string_view text, std::int64_t n) {
  std::string result;
  if (n <= 0) return result;
  result.reserve(text.size() * static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) result += text;
  return result;
}

}  // namespace tabrix
