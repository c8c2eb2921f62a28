#include "tabrix/core/numeric_field.h"

#include <algorithm>

namespace tabrix {
namespace {

// Digits are gathered in an integer while that is exact, and the extended value follows
// from it: each step value * base + digit of the extended arithmetic is exact while the
// result stays below 2^64 (a 64-bit mantissa), so both agree bit for bit. Past that the
// long double carries on alone, rounding at every step as the decoding rule says.
class Accumulator {
 public:
  // At most 19 decimal digits (below 10^19 < 2^64) or 7 bytes of binary stay integer.
  void Add(unsigned base, unsigned digit) {
    if (integer_) {
      if (small_ < (base == 10 ? kDecimalLimit : kBinaryLimit)) {
        small_ = small_ * base + digit;
        return;
      }
      integer_ = false;
      big_ = static_cast<long double>(small_);
    }
    big_ = big_ * static_cast<long double>(base) + static_cast<long double>(digit);
  }
  void Set(std::uint64_t value) { small_ = value; }
  bool integer() const { return integer_; }
  std::uint64_t small() const { return small_; }
  long double value() const {
    if (!integer_) return big_;
    // A signed conversion is one instruction; the unsigned one needs a correction.
    if (small_ < (std::uint64_t{1} << 63U))
      return static_cast<long double>(static_cast<std::int64_t>(small_));
    return static_cast<long double>(small_);
  }

 private:
  // Below these, value * base + digit cannot pass 2^64 - 1.
  static constexpr std::uint64_t kDecimalLimit = 1'000'000'000'000'000'000ULL;  // 10^18
  static constexpr std::uint64_t kBinaryLimit = std::uint64_t{1} << 56U;
  std::uint64_t small_ = 0;
  long double big_ = 0;
  bool integer_ = true;
};

struct Decoded {
  Accumulator digits;
  bool negative = false;
  bool valid = true;
};

// Fields short enough that their digits stay below 10^18 whatever they hold take the
// inline path with no test for overflow.
template <bool packed>
bool DecodeShort(std::string_view bytes, Decoded& d) {
  ShortFieldDigits digits;
  if (!numeric_detail::DecodeShort<packed>(bytes, digits)) return false;
  d.negative = digits.negative;
  d.digits.Set(digits.magnitude);
  d.valid = d.valid && digits.valid;
  return true;
}

void DecodePacked(std::string_view bytes, Decoded& d) {
  if (DecodeShort<true>(bytes, d)) return;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const unsigned hi = byte >> 4U;
    const unsigned lo = byte & 0x0FU;
    if (hi <= 9)
      d.digits.Add(10, hi);
    else
      d.valid = false;
    if (i + 1 < n) {
      if (lo <= 9)
        d.digits.Add(10, lo);
      else
        d.valid = false;
    } else if (lo == 0xD) {
      d.negative = true;
    } else if (lo != 0xC && lo != 0xF) {
      d.valid = false;
    }
  }
}

void DecodeZoned(std::string_view bytes, Decoded& d) {
  if (DecodeShort<false>(bytes, d)) return;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const unsigned hi = byte >> 4U;
    const unsigned lo = byte & 0x0FU;
    if (lo <= 9)
      d.digits.Add(10, lo);
    else
      d.valid = false;
    if (i + 1 < n) {
      if (hi != 0xF) d.valid = false;
    } else if (hi == 0xD) {
      d.negative = true;
    } else if (hi != 0xC && hi != 0xF) {
      d.valid = false;
    }
  }
}

void DecodeBinary(std::string_view bytes, Decoded& d) {
  for (char c : bytes) d.digits.Add(256, static_cast<unsigned char>(c));
}

}  // namespace

NumericFieldDigits DecodeNumericDigits(std::string_view bytes, char typeCode, int decimalPlaces,
                                       bool withValue) {
  Decoded d;
  if (bytes.size() > static_cast<std::size_t>(kMaxNumericFieldBytes)) {
    d.valid = false;
    bytes = bytes.substr(0, static_cast<std::size_t>(kMaxNumericFieldBytes));
  }
  if (typeCode == 'P')
    DecodePacked(bytes, d);
  else if (typeCode == 'Z')
    DecodeZoned(bytes, d);
  else
    DecodeBinary(bytes, d);

  NumericFieldDigits result;
  result.negative = d.negative;
  result.places = d.valid ? std::clamp(decimalPlaces, 0, 9) : 0;
  result.exact = d.digits.integer() && d.digits.small() < (std::uint64_t{1} << 59U);
  result.magnitude = d.digits.integer() ? d.digits.small() : 0;
  result.number.valid = d.valid;
  if (!withValue && result.exact) return result;

  if (d.digits.integer() && d.digits.small() < (std::uint64_t{1} << 63U)) {
    result.number.value = ScaleDigits(d.digits.small(), d.negative, result.places);
    return result;
  }
  // The same steps as ScaleDigits on a value an integer cannot hold.
  long double value = d.digits.value() * (d.negative ? -1.0L : 1.0L);
  const long double tenth = 0.1L;
  for (int p = 0; p < result.places; ++p) value *= tenth;
  result.number.value = value;
  return result;
}

NumericFieldValue DecodeNumericField(std::string_view bytes, char typeCode, int decimalPlaces) {
  return DecodeNumericDigits(bytes, typeCode, decimalPlaces).number;
}

}  // namespace tabrix
