#include "tabrix/core/numeric_field.h"

#include <algorithm>

namespace tabrix {
namespace {

// Digits are gathered in an integer while it is exact and provably the same as the
// extended arithmetic: every step value * base + digit is exact in a 64-bit mantissa while
// the result stays below 2^64, so the integer and the long double agree bit for bit. Once
// it would pass that, the long double carries on alone.
class Accumulator {
 public:
  void Add(unsigned base, unsigned digit) {
    if (integer_) {
      if (small_ <= (kLimit - digit) / base) {
        small_ = small_ * base + digit;
        return;
      }
      integer_ = false;
      big_ = static_cast<long double>(small_);
    }
    big_ = big_ * static_cast<long double>(base) + static_cast<long double>(digit);
  }
  bool integer() const { return integer_; }
  std::uint64_t small() const { return small_; }
  long double value() const { return integer_ ? static_cast<long double>(small_) : big_; }

 private:
  static constexpr std::uint64_t kLimit = ~std::uint64_t{0};
  std::uint64_t small_ = 0;
  long double big_ = 0;
  bool integer_ = true;
};

}  // namespace

NumericFieldDigits DecodeNumericDigits(std::string_view bytes, char typeCode, int decimalPlaces) {
  NumericFieldDigits result;
  bool valid = bytes.size() <= static_cast<std::size_t>(kMaxNumericFieldBytes);
  const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(kMaxNumericFieldBytes));
  bool negative = false;
  Accumulator digits;
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const unsigned hi = byte >> 4U;
    const unsigned lo = byte & 0x0FU;
    const bool last = i + 1 == n;
    if (typeCode == 'P') {
      if (hi <= 9)
        digits.Add(10, hi);
      else
        valid = false;
      if (last) {
        if (lo == 0xD)
          negative = true;
        else if (lo != 0xC && lo != 0xF)
          valid = false;
      } else if (lo <= 9) {
        digits.Add(10, lo);
      } else {
        valid = false;
      }
    } else if (typeCode == 'Z') {
      if (lo <= 9)
        digits.Add(10, lo);
      else
        valid = false;
      if (last) {
        if (hi == 0xD)
          negative = true;
        else if (hi != 0xC && hi != 0xF)
          valid = false;
      } else if (hi != 0xF) {
        valid = false;
      }
    } else {
      digits.Add(256, byte);
    }
  }

  long double value = digits.value();
  if (negative) value = -value;
  const int places = valid ? std::clamp(decimalPlaces, 0, 9) : 0;
  // One multiplication by 0.1 per place, each rounded to 64 bits of mantissa: the result
  // the stored files' readers produce, which a single division would not always give.
  const long double tenth = 0.1L;
  for (int p = 0; p < places; ++p) value *= tenth;

  result.number = {value, valid};
  result.negative = negative;
  result.places = places;
  result.exact = digits.integer() && digits.small() < (std::uint64_t{1} << 59U);
  result.magnitude = digits.integer() ? digits.small() : 0;
  return result;
}

NumericFieldValue DecodeNumericField(std::string_view bytes, char typeCode, int decimalPlaces) {
  return DecodeNumericDigits(bytes, typeCode, decimalPlaces).number;
}

}  // namespace tabrix
