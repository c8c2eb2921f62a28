#include "octiva/core/goto_offset.h"

#include <cstdio>

namespace octiva {

namespace {

constexpr std::int64_t bound = std::int64_t{1} << 62;

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::optional<std::int64_t> parse_offset(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '0') {
    const bool hex_prefix = i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                            digit_value(text[i + 2]) < 16;
    if (hex_prefix) {
      base = 16;
      i += 2;
    } else {
      base = 8;
    }
  }
  std::int64_t value = 0;
  bool any = false;
  for (; i < text.size() && digit_value(text[i]) < base; ++i) {
    any = true;
    const int digit = digit_value(text[i]);
    value = value > (bound - digit) / base ? bound : value * base + digit;
  }
  if (!any) return std::nullopt;
  return negative ? -value : value;
}

std::int64_t goto_target(std::int64_t value, GotoOrigin origin, std::int64_t data_length,
                         std::int64_t caret_offset) {
  switch (origin) {
    case GotoOrigin::End:
      return value + data_length;
    case GotoOrigin::Cursor:
      return value + caret_offset;
    case GotoOrigin::Beginning:
      break;
  }
  return value;
}

std::string caret_position_text(std::uint32_t caret_offset) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%lX\r\n%lu", static_cast<unsigned long>(caret_offset),
                static_cast<unsigned long>(caret_offset));
  return text;
}

}  // namespace octiva
