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

// One packed byte before the last, or one zoned byte before the last: the digits it adds
// (as value * scale + add) and whether it is well-formed. A nibble that is no digit adds
// nothing, as the decoding rule says.
struct ByteStep {
  std::uint8_t scale = 1;
  std::uint8_t add = 0;
  bool ok = true;
};

constexpr std::array<ByteStep, 256> MakePackedSteps() {
  std::array<ByteStep, 256> steps{};
  for (unsigned b = 0; b < 256; ++b) {
    ByteStep s;
    unsigned scale = 1;
    unsigned add = 0;
    for (unsigned nibble : {b >> 4U, b & 0x0FU}) {
      if (nibble <= 9) {
        scale *= 10;
        add = add * 10 + nibble;
      } else {
        s.ok = false;
      }
    }
    s.scale = static_cast<std::uint8_t>(scale);
    s.add = static_cast<std::uint8_t>(add);
    steps[b] = s;
  }
  return steps;
}

constexpr std::array<ByteStep, 256> MakeZonedSteps() {
  std::array<ByteStep, 256> steps{};
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned lo = b & 0x0FU;
    steps[b] = {static_cast<std::uint8_t>(lo <= 9 ? 10 : 1),
                static_cast<std::uint8_t>(lo <= 9 ? lo : 0), lo <= 9 && (b >> 4U) == 0xF};
  }
  return steps;
}

constexpr std::array<ByteStep, 256> kPackedSteps = MakePackedSteps();
constexpr std::array<ByteStep, 256> kZonedSteps = MakeZonedSteps();

struct Decoded {
  Accumulator digits;
  bool negative = false;
  bool valid = true;
};

// Fields short enough that their digits stay below 10^18 whatever they hold: 9 packed
// bytes (17 digits) or 17 zoned ones. Those take whole bytes through the tables above,
// with no test for overflow.
template <bool packed>
bool DecodeShort(std::string_view bytes, const std::array<ByteStep, 256>& steps, Decoded& d) {
  const std::size_t n = bytes.size();
  if (n == 0 || n > (packed ? 9U : 17U)) return false;
  std::uint64_t value = 0;
  bool ok = true;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const ByteStep& s = steps[static_cast<unsigned char>(bytes[i])];
    value = value * s.scale + s.add;
    ok = ok && s.ok;
  }
  const auto last = static_cast<unsigned char>(bytes[n - 1]);
  const unsigned digit = packed ? last >> 4U : last & 0x0FU;
  const unsigned sign = packed ? last & 0x0FU : last >> 4U;
  // Without branches: signs are as often minus as not, which a predictor cannot learn.
  value = digit <= 9 ? value * 10 + digit : value;
  ok = ok && digit <= 9 && (sign == 0xC || sign == 0xD || sign == 0xF);
  d.negative = sign == 0xD;
  d.digits.Set(value);
  d.valid = d.valid && ok;
  return true;
}

void DecodePacked(std::string_view bytes, Decoded& d) {
  if (DecodeShort<true>(bytes, kPackedSteps, d)) return;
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
  if (DecodeShort<false>(bytes, kZonedSteps, d)) return;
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

  // Times -1 or 1 rather than a branch on the sign; both are exact.
  long double value = d.digits.value() * (d.negative ? -1.0L : 1.0L);
  // One multiplication by 0.1 per place, each rounded to 64 bits of mantissa: the result
  // the stored files' readers produce, which a single division would not always give.
  const long double tenth = 0.1L;
  for (int p = 0; p < result.places; ++p) value *= tenth;
  result.number.value = value;
  return result;
}

NumericFieldValue DecodeNumericField(std::string_view bytes, char typeCode, int decimalPlaces) {
  return DecodeNumericDigits(bytes, typeCode, decimalPlaces).number;
}

}  // namespace tabrix
