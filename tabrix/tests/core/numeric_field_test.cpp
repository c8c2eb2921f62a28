// Decoding packed, zoned and binary fields, and the numeric plot's presets.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tabrix/core/numeric_field.h"
#include "tabrix/core/numeric_plot.h"

namespace tabrix {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// value * 0.1 once per place in extended precision, as the decoder must do it.
long double Tenths(long double value, int places) {
  for (int i = 0; i < places; ++i) value *= 0.1L;
  return value;
}

TEST(DecodeNumericField, Table) {
  struct Case {
    std::string bytes;
    char type;
    int places;
    long double value;
    bool valid;
  } cases[] = {
      {Bytes({0x12, 0x34, 0x5C}), 'P', 2, Tenths(12345, 2), true},
      {Bytes({0x12, 0x34, 0x5D}), 'P', 2, -Tenths(12345, 2), true},
      {Bytes({0x12, 0x34, 0x5F}), 'P', 0, 12345, true},
      {Bytes({0x12, 0x34, 0x5A}), 'P', 2, 12345, false},  // no sign: places not applied
      {Bytes({0x1A, 0x3C}), 'P', 0, 13, false},           // A is no digit, skipped
      {Bytes({0xF1, 0xF2, 0xC3}), 'Z', 0, 123, true},
      {Bytes({0xF1, 0xF2, 0xD3}), 'Z', 0, -123, true},
      {Bytes({0xF1, 0x42, 0xF3}), 'Z', 0, 123, false},  // zone 4 in a byte before the last
      {Bytes({0xF1, 0xFA, 0xF3}), 'Z', 1, 13, false},
      {Bytes({0x01, 0x00}), 'B', 0, 256, true},
      {Bytes({0xFF, 0xFF}), 'B', 0, 65535, true},
      {Bytes({0x40, 0x40}), 'P', 0, 404, false},
      {"", 'P', 2, 0, true},
      {Bytes({0x0C}), 'P', 9, 0, true},
      // The sign in the first byte's zone.
      {Bytes({0xD1, 0xF2, 0xF3}), 'L', 1, -Tenths(123, 1), true},
      {Bytes({0xC1, 0xF2, 0xF3}), 'L', 0, 123, true},
      {Bytes({0xF1, 0xF2, 0xD3}), 'L', 0, 123, false},  // a sign zone on the last byte
      {Bytes({0xD7}), 'L', 0, -7, true},
      // A sign byte of its own, EBCDIC "+" 4E or "-" 60, first or last.
      {Bytes({0x60, 0xF1, 0xF2, 0xF3}), 'S', 2, -Tenths(123, 2), true},
      {Bytes({0x4E, 0xF0, 0xF5}), 'S', 0, 5, true},
      {Bytes({0xF1, 0xF2, 0xF3}), 'S', 0, 23, false},   // F1 is no sign
      {Bytes({0x60, 0xF1, 0xD3}), 'S', 0, -13, false},  // nor are the digits signed
      {Bytes({0xF4, 0xF2, 0x60}), 'E', 1, -Tenths(42, 1), true},
      {Bytes({0xF4, 0xF2, 0x4E}), 'E', 0, 42, true},
      {Bytes({0xF4, 0xF2, 0x2D}), 'E', 0, 42, false},  // the ASCII "-" is no EBCDIC sign
      // Two's complement binary.
      {Bytes({0xFF, 0xFE}), 'I', 0, -2, true},
      {Bytes({0x7F, 0xFF}), 'I', 0, 32767, true},
      {Bytes({0x80, 0x00}), 'I', 0, -32768, true},
      {Bytes({0xFF, 0xFF, 0xFF, 0x85}), 'I', 2, -Tenths(123, 2), true},
      {Bytes({0x80, 0, 0, 0, 0, 0, 0, 0}), 'I', 0, -9223372036854775808.0L, true},
      {Bytes({0xFF, 0xFF}), 'B', 0, 65535, true},
  };
  for (const Case& c : cases) {
    const NumericFieldValue got = DecodeNumericField(c.bytes, c.type, c.places);
    EXPECT_EQ(got.value, c.value) << c.type << " " << c.bytes.size() << " bytes";
    EXPECT_EQ(got.valid, c.valid) << c.type << " " << c.bytes.size() << " bytes";
  }
}

TEST(DecodeNumericField, DecimalPlacesAreSuccessiveMultiplicationsNotADivision) {
  // 1234567 * 0.1 * 0.1 * 0.1 differs in its last bits from 1234567 / 1000.
  const NumericFieldValue got = DecodeNumericField(Bytes({0x12, 0x34, 0x56, 0x7C}), 'P', 3);
  EXPECT_EQ(got.value, Tenths(1234567, 3));
}

TEST(DecodeNumericField, LongFieldsStayFiniteAndTooLongOnesAreInvalid) {
  const NumericFieldValue big = DecodeNumericField(std::string(255, '\xFF'), 'B', 0);
  EXPECT_TRUE(big.valid);
  EXPECT_TRUE(std::isfinite(big.value));
  EXPECT_GT(big.value, 1e614L);
  // Past 2^64 the digits go on in extended precision, value * 10 + digit rounded each time.
  long double nines = 0;
  for (int i = 0; i < 21; ++i) nines = nines * 10 + 9;
  const NumericFieldValue many = DecodeNumericField(std::string(10, '\x99') + "\x9C", 'P', 0);
  EXPECT_EQ(many.value, nines);
  EXPECT_FALSE(DecodeNumericField(std::string(256, '\x01'), 'B', 0).valid);
}

TEST(DecodeNumericDigits, ExactDigitsMatchTheExtendedValue) {
  const NumericFieldDigits d = DecodeNumericDigits(Bytes({0x12, 0x34, 0x5D}), 'P', 2);
  EXPECT_TRUE(d.exact);
  EXPECT_EQ(d.magnitude, 12345u);
  EXPECT_TRUE(d.negative);
  EXPECT_EQ(d.places, 2);
  EXPECT_FALSE(DecodeNumericDigits(std::string(8, '\xFF'), 'B', 0).exact);
  const NumericFieldDigits minusOne = DecodeNumericDigits(std::string(8, '\xFF'), 'I', 0);
  EXPECT_TRUE(minusOne.exact);
  EXPECT_EQ(minusOne.magnitude, 1u);
  EXPECT_TRUE(minusOne.negative);
}

TEST(DecodeNumericField, LongSignedBinaryCarriesTheComplementThroughEveryByte) {
  // 2^80 - 1 below 2^80 in 10 bytes: the complement is 1.
  std::string bytes(10, '\xFF');
  EXPECT_EQ(DecodeNumericField(bytes, 'I', 0).value, -1);
  bytes = std::string(1, '\x80') + std::string(9, '\0');
  EXPECT_EQ(DecodeNumericField(bytes, 'I', 0).value, -std::ldexp(1.0L, 79));
}

TEST(PresetNumericPlot, TypeAndPlacesFromTheSelectedField) {
  struct Case {
    std::string field;
    char type;
    int places;
  } cases[] = {
      {Bytes({0x12, 0x3C}), 'P', 0},
      {Bytes({0x12, 0x34, 0x5C}), 'P', 2},
      {Bytes({0xF1, 0xF2, 0xC3}), 'Z', 2},
      {Bytes({0x40, 0x40}), 'B', 0},
  };
  for (const Case& c : cases) {
    const NumericPlotPreset preset =
        PresetNumericPlot(c.field, static_cast<std::int32_t>(c.field.size()));
    EXPECT_EQ(preset.typeCode, c.type) << c.field.size();
    EXPECT_EQ(preset.decimalPlaces, c.places) << c.field.size();
  }
}

}  // namespace
}  // namespace tabrix
