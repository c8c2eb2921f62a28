#include "octiva/core/byte_readings.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plat/code_page.h"

namespace octiva {

namespace {

std::uint64_t unsigned_value(const std::uint8_t* bytes, std::size_t size, bool big_endian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = bytes[big_endian ? i : size - 1 - i];
    value = (value << 8) | byte;
  }
  return value;
}

std::int64_t signed_value(std::uint64_t value, std::size_t size) {
  if (size < 8 && (value >> (size * 8 - 1)) != 0) value |= ~std::uint64_t{0} << (size * 8);
  return static_cast<std::int64_t>(value);
}

std::string utf8_of(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string code_point_text(char32_t code) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  // Control characters have no picture: the number alone.
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return number;
  return utf8_of(code) + " (" + number + ")";
}

// The character whose UTF-8 sequence starts at `bytes`, or nothing when the bytes there
// are not a whole, valid sequence.
std::string utf8_character(const std::uint8_t* bytes, std::size_t available) {
  if (available == 0) return {};
  const std::uint8_t lead = bytes[0];
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    return code_point_text(lead);
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  if (available < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return {};
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return code_point_text(code);
}

std::string float_text(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

}  // namespace

std::vector<ByteReading> read_bytes_as_values(const std::uint8_t* bytes, std::size_t available) {
  std::vector<ByteReading> values;
  const auto add = [&](std::string name, std::size_t size, auto text) {
    values.push_back({std::move(name), available >= size ? text() : std::string()});
  };
  for (const std::size_t size : {1, 2, 4, 8}) {
    const std::string bits = std::to_string(size * 8);
    for (const bool big : {false, true}) {
      if (size == 1 && big) continue;
      const std::string type = bits + (size == 1 ? "" : big ? " BE" : " LE");
      add("Int" + type, size,
          [&] { return std::to_string(signed_value(unsigned_value(bytes, size, big), size)); });
      add("UInt" + type, size, [&] { return std::to_string(unsigned_value(bytes, size, big)); });
    }
  }
  for (const bool big : {false, true}) {
    const std::string order = big ? " BE" : " LE";
    add("Float32" + order, 4, [&] {
      const auto raw = static_cast<std::uint32_t>(unsigned_value(bytes, 4, big));
      float value = 0;
      std::memcpy(&value, &raw, sizeof value);
      return float_text(value, 9);
    });
    add("Float64" + order, 8, [&] {
      const std::uint64_t raw = unsigned_value(bytes, 8, big);
      double value = 0;
      std::memcpy(&value, &raw, sizeof value);
      return float_text(value, 17);
    });
  }
  add("Binary", 1, [&] {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) text += (bytes[0] >> bit) & 1 ? '1' : '0';
    return text;
  });
  add("Code page", 1, [&] {
    if (!plat::code_page_assigns(bytes[0])) return std::string();
    return code_point_text(plat::code_page_to_unicode(bytes[0]));
  });
  values.push_back({"UTF-8", utf8_character(bytes, available)});
  return values;
}

}  // namespace octiva
