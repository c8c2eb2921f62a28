#include "plat/com/guid.h"

#include <cstdio>

namespace plat::com {

std::optional<std::uint64_t> parse_hex_digits(std::string_view digits) {
  if (digits.empty() || digits.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::optional<GUID> parse_guid(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-')
    return std::nullopt;
  const auto d1 = parse_hex_digits(text.substr(1, 8));
  const auto d2 = parse_hex_digits(text.substr(10, 4));
  const auto d3 = parse_hex_digits(text.substr(15, 4));
  const auto d4a = parse_hex_digits(text.substr(20, 4));
  const auto d4b = parse_hex_digits(text.substr(25, 12));
  if (!d1 || !d2 || !d3 || !d4a || !d4b) return std::nullopt;
  GUID guid;
  guid.Data1 = static_cast<std::uint32_t>(*d1);
  guid.Data2 = static_cast<std::uint16_t>(*d2);
  guid.Data3 = static_cast<std::uint16_t>(*d3);
  guid.Data4[0] = static_cast<std::uint8_t>(*d4a >> 8);
  guid.Data4[1] = static_cast<std::uint8_t>(*d4a);
  for (int i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<std::uint8_t>(*d4b >> (8 * (5 - i)));
  return guid;
}

std::string format_guid(const GUID& guid) {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

}  // namespace plat::com
