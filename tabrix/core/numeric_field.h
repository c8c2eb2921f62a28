#pragma once
// Packed decimal, zoned decimal and unsigned binary fields as numbers. Values are 80-bit
// extended (long double on this platform), decoded digit by digit and given their
// decimal places by successive multiplications by 0.1, so results match to the last bit
// what the files' other readers of this tool family computed.

#include <cstdint>
#include <string_view>

namespace tabrix {

inline constexpr int kMaxNumericFieldBytes = 255;

struct NumericFieldValue {
  long double value = 0;
  bool valid = true;
};

// `typeCode` 'P' packed, 'Z' zoned, 'B' binary; `decimalPlaces` 0 to 9, applied only to a
// valid value. A nibble or byte that fails its test is skipped and makes the field
// invalid; the value then holds the digits that were accepted. A field of more than 255
// bytes is not a number: it decodes its first 255 bytes and is invalid. Another type code
// decodes as binary.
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

}  // namespace tabrix
