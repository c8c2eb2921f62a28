// DecodeNumericField on arbitrary fields: byte 0 picks the type code, byte 1 the decimal
// places, the rest is the field. The value must stay finite for fields the decoder takes,
// an invalid field must carry no decimal places, the inline short-field path must give the
// same value, and the extract's exact printing must agree with the general formatting of
// the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"

namespace {

// The decoding rule done the plain way, one nibble at a time in extended precision, for
// the decoder's faster paths to be held against.
tabrix::NumericFieldValue Reference(std::string_view bytes, char type, int places) {
  long double value = 0;
  bool valid = bytes.size() <= 255;
  if (bytes.size() > 255) bytes = bytes.substr(0, 255);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const unsigned hi = byte >> 4U;
    const unsigned lo = byte & 0x0FU;
    const bool last = i + 1 == bytes.size();
    if (type == 'P') {
      if (hi <= 9)
        value = value * 10 + hi;
      else
        valid = false;
      if (last) {
        if (lo == 0xD)
          value = -value;
        else if (lo != 0xC && lo != 0xF)
          valid = false;
      } else if (lo <= 9) {
        value = value * 10 + lo;
      } else {
        valid = false;
      }
    } else if (type == 'Z') {
      if (lo <= 9)
        value = value * 10 + lo;
      else
        valid = false;
      if (last) {
        if (hi == 0xD)
          value = -value;
        else if (hi != 0xC && hi != 0xF)
          valid = false;
      } else if (hi != 0xF) {
        valid = false;
      }
    } else {
      value = value * 256 + byte;
    }
  }
  if (valid) {
    const int applied = places < 0 ? 0 : (places > 9 ? 9 : places);
    for (int p = 0; p < applied; ++p) value *= 0.1L;
  }
  return {value, valid};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr char kTypes[] = {'P', 'Z', 'B', 'X'};
  const char type = kTypes[data[0] % 4];
  const int places = data[1] % 12 - 1;  // -1 and 10 are outside the range and clamped
  const std::string_view field(reinterpret_cast<const char*>(data) + 2, size - 2);

  const tabrix::NumericFieldValue value = tabrix::DecodeNumericField(field, type, places);
  const tabrix::NumericFieldDigits digits = tabrix::DecodeNumericDigits(field, type, places);
  if (!(value.value == digits.number.value) || value.valid != digits.number.valid) std::abort();
  const tabrix::NumericFieldValue reference = Reference(field, type, places);
  if (!(value.value == reference.value) || value.valid != reference.valid) std::abort();
  if (field.size() <= static_cast<std::size_t>(tabrix::kMaxNumericFieldBytes) &&
      !std::isfinite(value.value)) {
    std::abort();
  }
  if (!value.valid && std::isfinite(value.value) && value.value != std::floor(value.value))
    std::abort();

  // The numeric plot's inline path for short fields gives the same validity and value.
  const int shown = places < 0 ? 0 : (places > 9 ? 9 : places);
  if (tabrix::ShortFieldDigits inline_digits;
      tabrix::DecodeShortField(field, type, inline_digits)) {
    if (inline_digits.valid != value.valid) std::abort();
    if (value.valid && !(tabrix::ScaleDigits(inline_digits.magnitude, inline_digits.negative,
                                             shown) == value.value)) {
      std::abort();
    }
  }

  // The extract writes the value with the field's places; both ways of printing agree.
  tabrix::ExtractFieldList list;
  list.Add({"N", 0, static_cast<std::int32_t>(field.size()), 'N', type, shown});
  const std::string line = tabrix::ExtractRecordLine(list, field, tabrix::CharacterSet::ASCII);
  if (line != tabrix::FormatFixed(value.value, shown)) std::abort();
  if (line.find(',') != std::string::npos) std::abort();

  const std::string grouped = tabrix::FormatNumber(value.value, shown, 18, {",", "."});
  if (grouped.size() < 18) std::abort();
  return 0;
}
