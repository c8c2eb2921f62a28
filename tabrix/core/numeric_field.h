#pragma once
// Packed decimal, zoned decimal (with the sign in a zone or in a byte of its own) and
// binary fields as numbers. Values are 80-bit
// extended (long double on this platform), decoded digit by digit and given their
// decimal places by successive multiplications by 0.1, so results match to the last bit
// what the files' other readers of this tool family computed.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tabrix {

inline constexpr int kMaxNumericFieldBytes = 255;

struct NumericFieldValue {
  long double value = 0;
  bool valid = true;
};

// The numeric type codes, as the field list and its ".tbx" file hold them.
//   'P' packed decimal: two digits a byte, the sign in the last byte's low nibble (C or F
//       plus, D minus).
//   'Z' zoned decimal: a digit in each byte's low nibble under zone F, the sign in the last
//       byte's zone (C or F plus, D minus): COBOL's default for S9 DISPLAY, SIGN TRAILING.
//   'L' zoned decimal with the sign in the first byte's zone instead: SIGN LEADING.
//   'S' zoned decimal after a sign byte of its own, EBCDIC "+" (0x4E) or "-" (0x60), the
//       digits all under zone F: SIGN LEADING SEPARATE.
//   'E' the same with the sign byte at the end: SIGN TRAILING SEPARATE.
//   'B' unsigned binary, most significant byte first.
//   'I' signed binary (two's complement), most significant byte first: S9(n) COMP.
inline constexpr char kPackedType = 'P';
inline constexpr char kZonedType = 'Z';
inline constexpr char kZonedLeadingType = 'L';
inline constexpr char kZonedSignFirstType = 'S';
inline constexpr char kZonedSignLastType = 'E';
inline constexpr char kBinaryType = 'B';
inline constexpr char kSignedBinaryType = 'I';

// Whether `c` is one of the codes above.
constexpr bool IsNumericTypeCode(char c) {
  return c == kPackedType || c == kZonedType || c == kZonedLeadingType ||
         c == kZonedSignFirstType || c == kZonedSignLastType || c == kBinaryType ||
         c == kSignedBinaryType;
}

// `typeCode` one of the codes above; `decimalPlaces` 0 to 9, applied only to a valid
// value. A nibble or byte that fails its test is skipped and makes the field invalid; the
// value then holds the digits that were accepted. A field of more than 255 bytes is not a
// number: it decodes its first 255 bytes and is invalid. Binary fields are never invalid
// otherwise. Another type code decodes as unsigned binary.
NumericFieldValue DecodeNumericField(std::string_view bytes, char typeCode, int decimalPlaces);

// The same decoding, also giving the digits as an exact integer where they fit, so that a
// writer can print the value without a floating-point conversion. `exact` is set when the
// magnitude before the decimal places is below 2^59: then `value` is exactly
// +-magnitude * 0.1^places as DecodeNumericField computes it, and printed with `places`
// decimals it reads as the magnitude's digits with a decimal point (the rounding error of
// the multiplications is far below half a unit of the last decimal).
struct NumericFieldDigits {
  NumericFieldValue number;
  std::uint64_t magnitude = 0;
  bool negative = false;
  bool exact = false;
  int places = 0;  // the decimal places applied (0 for an invalid field)
};
// With `withValue` false an exact field's number.value is left 0: for a writer that prints
// the digits and needs no floating-point value at all.
NumericFieldDigits DecodeNumericDigits(std::string_view bytes, char typeCode, int decimalPlaces,
                                       bool withValue = true);

// The common short fields, decoded inline for the scans that call this per record: 1 to 9
// packed bytes (at most 17 digits) or 1 to 17 zoned ones, whose digits always fit an
// integer exactly. DecodeNumericDigits takes the same path for them.
struct ShortFieldDigits {
  std::uint64_t magnitude = 0;
  bool negative = false;
  bool valid = true;
};

namespace numeric_detail {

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

inline constexpr std::array<ByteStep, 256> kPackedSteps = MakePackedSteps();
inline constexpr std::array<ByteStep, 256> kZonedSteps = MakeZonedSteps();

// Eight digits 0 to 9, one per byte, the first at the lowest address, as their number:
// three multiplications, each joining neighbours, where the byte-by-byte rule chains eight.
inline std::uint64_t EightDigits(std::uint64_t digits) {
  digits = (digits * 10 + (digits >> 8U)) & 0x00FF00FF00FF00FFULL;
  digits = (digits * 100 + (digits >> 16U)) & 0x0000FFFF0000FFFFULL;
  return (digits * 10000 + (digits >> 32U)) & 0xFFFFFFFFULL;
}

// Every byte (each below 16) is a digit.
inline bool AllDigits(std::uint64_t nibbles) {
  return ((nibbles + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) == 0;
}

// Bytes 0 to 3 of `v` at bytes 0, 2, 4 and 6.
inline std::uint64_t SpreadBytes(std::uint64_t v) {
  v = (v | v << 16U) & 0x0000FFFF0000FFFFULL;
  return (v | v << 8U) & 0x00FF00FF00FF00FFULL;
}

// The digits of the bytes before the last, eight digits at a time while they are all
// well-formed (4 packed bytes or 8 zoned ones); returns how many bytes it took. A block
// with any other byte is left to the byte-by-byte rule, which gives the same for the rest.
template <bool packed>
inline std::size_t DecodeBlocks(const char* bytes, std::size_t body, std::uint64_t& value) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::size_t kBlock = packed ? 4 : 8;
    for (; i + kBlock <= body; i += kBlock) {
      std::uint64_t digits = 0;
      if constexpr (packed) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        digits = SpreadBytes(word >> 4U & 0x0F0F0F0FU) | SpreadBytes(word & 0x0F0F0F0FU) << 8U;
      } else {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & 0xF0F0F0F0F0F0F0F0ULL) != 0xF0F0F0F0F0F0F0F0ULL) break;
        digits = word & 0x0F0F0F0F0F0F0F0FULL;
      }
      if (!AllDigits(digits)) break;
      value = value * 100'000'000U + EightDigits(digits);
    }
  }
  return i;
}

template <bool packed>
inline bool DecodeShort(std::string_view bytes, ShortFieldDigits& d) {
  const std::size_t n = bytes.size();
  if (n == 0 || n > (packed ? 9U : 17U)) return false;
  const std::array<ByteStep, 256>& steps = packed ? kPackedSteps : kZonedSteps;
  std::uint64_t value = 0;
  bool ok = true;
  for (std::size_t i = DecodeBlocks<packed>(bytes.data(), n - 1, value); i + 1 < n; ++i) {
    const ByteStep& s = steps[static_cast<unsigned char>(bytes[i])];
    value = value * s.scale + s.add;
    ok = ok && s.ok;
  }
  const auto last = static_cast<unsigned char>(bytes[n - 1]);
  const unsigned digit = packed ? last >> 4U : last & 0x0FU;
  const unsigned sign = packed ? last & 0x0FU : last >> 4U;
  // Without branches: signs are as often minus as not, which a predictor cannot learn.
  value = digit <= 9 ? value * 10 + digit : value;
  d.magnitude = value;
  d.valid = ok && digit <= 9 && (sign == 0xC || sign == 0xD || sign == 0xF);
  d.negative = sign == 0xD;
  return true;
}

}  // namespace numeric_detail

// False (and `digits` untouched) for a field that is not short packed or zoned.
inline bool DecodeShortField(std::string_view bytes, char typeCode, ShortFieldDigits& digits) {
  if (typeCode == 'P') return numeric_detail::DecodeShort<true>(bytes, digits);
  if (typeCode == 'Z') return numeric_detail::DecodeShort<false>(bytes, digits);
  return false;
}

// The extended value of digits below 2^63 with their sign and `places` multiplications by
// 0.1, each rounded to 64 bits of mantissa: the result the stored files' readers produce,
// which a single division would not always give.
inline long double ScaleDigits(std::uint64_t magnitude, bool negative, int places) {
  // A signed conversion is one instruction; times -1 or 1 rather than a branch, both exact.
  long double value =
      static_cast<long double>(static_cast<std::int64_t>(magnitude)) * (negative ? -1.0L : 1.0L);
  const long double tenth = 0.1L;
  for (int p = 0; p < places; ++p) value *= tenth;
  return value;
}

}  // namespace tabrix
