#include "tabrix/core/numeric_field.h"

#include <algorithm>
#include <array>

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

// A nibble that should be a digit: added, or the field is invalid.
void Digit(unsigned nibble, Decoded& d) {
  if (nibble <= 9)
    d.digits.Add(10, nibble);
  else
    d.valid = false;
}

// A sign nibble: C or F plus, D minus; another one makes the field invalid.
void Sign(unsigned nibble, Decoded& d) {
  if (nibble == 0xD)
    d.negative = true;
  else if (nibble != 0xC && nibble != 0xF)
    d.valid = false;
}

void DecodePacked(std::string_view bytes, Decoded& d) {
  if (DecodeShort<true>(bytes, d)) return;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    Digit(byte >> 4U, d);
    if (i + 1 < n)
      Digit(byte & 0x0FU, d);
    else
      Sign(byte & 0x0FU, d);
  }
}

void DecodeZoned(std::string_view bytes, Decoded& d) {
  if (DecodeShort<false>(bytes, d)) return;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    Digit(byte & 0x0FU, d);
    if (i + 1 < n) {
      if ((byte >> 4U) != 0xF) d.valid = false;
    } else {
      Sign(byte >> 4U, d);
    }
  }
}

// Bytes that carry only a digit: zone F over 0 to 9.
void DecodeZonedDigits(std::string_view bytes, Decoded& d) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    Digit(byte & 0x0FU, d);
    if ((byte >> 4U) != 0xF) d.valid = false;
  }
}

// SIGN LEADING: the first byte's zone is the sign, the others are digits.
void DecodeZonedLeading(std::string_view bytes, Decoded& d) {
  if (bytes.empty()) return;
  const auto first = static_cast<unsigned char>(bytes.front());
  Digit(first & 0x0FU, d);
  Sign(first >> 4U, d);
  DecodeZonedDigits(bytes.substr(1), d);
}

// SIGN ... SEPARATE: a byte holding the EBCDIC "+" or "-" before or after the digits.
void DecodeZonedSeparate(std::string_view bytes, bool signFirst, Decoded& d) {
  if (bytes.empty()) return;
  constexpr unsigned char kPlus = 0x4E;
  constexpr unsigned char kMinus = 0x60;
  const auto sign = static_cast<unsigned char>(signFirst ? bytes.front() : bytes.back());
  if (sign == kMinus)
    d.negative = true;
  else if (sign != kPlus)
    d.valid = false;
  DecodeZonedDigits(signFirst ? bytes.substr(1) : bytes.substr(0, bytes.size() - 1), d);
}

void DecodeBinary(std::string_view bytes, Decoded& d) {
  for (char c : bytes) d.digits.Add(256, static_cast<unsigned char>(c));
}

// Two's complement: a first byte from 0x80 up is negative, and the magnitude is the
// complement of the bytes plus one.
void DecodeSignedBinary(std::string_view bytes, Decoded& d) {
  if (bytes.empty() || (static_cast<unsigned char>(bytes.front()) & 0x80U) == 0) {
    DecodeBinary(bytes, d);
    return;
  }
  std::array<char, kMaxNumericFieldBytes> magnitude{};
  unsigned carry = 1;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    const unsigned byte = (~static_cast<unsigned char>(bytes[i]) & 0xFFU) + carry;
    magnitude[i] = static_cast<char>(byte & 0xFFU);
    carry = byte >> 8U;
  }
  d.negative = true;
  DecodeBinary(std::string_view(magnitude.data(), bytes.size()), d);
}

}  // namespace

NumericFieldDigits DecodeNumericDigits(std::string_view bytes, char typeCode, int decimalPlaces,
                                       bool withValue) {
  Decoded d;
  if (bytes.size() > static_cast<std::size_t>(kMaxNumericFieldBytes)) {
    d.valid = false;
    bytes = bytes.substr(0, static_cast<std::size_t>(kMaxNumericFieldBytes));
  }
  switch (typeCode) {
    case kPackedType:
      DecodePacked(bytes, d);
      break;
    case kZonedType:
      DecodeZoned(bytes, d);
      break;
    case kZonedLeadingType:
      DecodeZonedLeading(bytes, d);
      break;
    case kZonedSignFirstType:
    case kZonedSignLastType:
      DecodeZonedSeparate(bytes, typeCode == kZonedSignFirstType, d);
      break;
    case kSignedBinaryType:
      DecodeSignedBinary(bytes, d);
      break;
    default:
      DecodeBinary(bytes, d);
      break;
  }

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
