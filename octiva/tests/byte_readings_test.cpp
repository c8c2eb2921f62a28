// What bytes read as, against a table of byte strings.
#include "octiva/core/byte_readings.h"

#include <map>

#include <gtest/gtest.h>

namespace octiva {
namespace {

std::map<std::string, std::string> read(const std::string& bytes) {
  std::map<std::string, std::string> values;
  for (const ByteReading& v :
       read_bytes_as_values(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
    values[v.name] = v.value;
  return values;
}

TEST(ByteReadings, TheBytesAtTheCaretReadAsEachType) {
  struct Case {
    std::string bytes;
    std::map<std::string, std::string> expected;  // the names checked for these bytes
  } cases[] = {
      {std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
       {{"Int8", "1"},
        {"UInt8", "1"},
        {"Int16 LE", "513"},
        {"Int16 BE", "258"},
        {"UInt32 LE", "67305985"},
        {"Int32 BE", "16909060"},
        {"Int64 LE", "578437695752307201"},
        {"UInt64 BE", "72623859790382856"},
        {"Binary", "00000001"},
        {"Code page", "U+0001"},
        {"UTF-8", "U+0001"}}},
      {std::string(8, '\xFF'),
       {{"Int8", "-1"},
        {"UInt8", "255"},
        {"Int16 BE", "-1"},
        {"UInt16 LE", "65535"},
        {"Int32 LE", "-1"},
        {"UInt32 BE", "4294967295"},
        {"Int64 BE", "-1"},
        {"UInt64 LE", "18446744073709551615"},
        {"Float64 LE", "NaN"},
        {"Binary", "11111111"},
        {"Code page", "\xC3\xBF (U+00FF)"},
        {"UTF-8", ""}}},
      {std::string("\x00\x00\x80\x3F\x00\x00\xF0\x3F", 8),
       {{"Float32 LE", "1"},
        {"Float32 BE", "4.60060299e-41"},
        {"Float64 LE", "1.000000236555934"},
        {"Int32 LE", "1065353216"}}},
      {std::string("\x3F\xF0\x00\x00\x00\x00\x00\x00", 8),
       {{"Float64 BE", "1"}, {"Float32 BE", "1.875"}, {"Code page", "? (U+003F)"}}},
      {std::string("\x00\x00\x80\xFF", 4),
       {{"Float32 LE", "-Infinity"}, {"Float32 BE", "4.62750792e-41"}}},
      // Three bytes before the end: the wider values are empty.
      {std::string("\x80\x00\x00", 3),
       {{"Int8", "-128"},
        {"UInt8", "128"},
        {"Int16 LE", "128"},
        {"Int16 BE", "-32768"},
        {"Int32 LE", ""},
        {"UInt32 BE", ""},
        {"Float32 LE", ""},
        {"Float64 BE", ""},
        {"Int64 LE", ""},
        {"Binary", "10000000"},
        {"Code page", "\xE2\x82\xAC (U+20AC)"},
        {"UTF-8", ""}}},
      {std::string("\xE2\x82\xAC", 3),
       {{"UTF-8", "\xE2\x82\xAC (U+20AC)"}, {"UInt16 LE", "33506"}, {"Int16 LE", "-32030"}}},
      {std::string("\xE2\x82", 2), {{"UTF-8", ""}}},
      {std::string("\xC3\xA9Z", 3), {{"UTF-8", "\xC3\xA9 (U+00E9)"}, {"Binary", "11000011"}}},
      {std::string("\x81", 1), {{"Code page", ""}, {"UInt8", "129"}, {"Int16 LE", ""}}},
      {std::string("A", 1), {{"Code page", "A (U+0041)"}, {"UTF-8", "A (U+0041)"}}},
      // Past the end of the data every value is empty.
      {std::string(), {{"Int8", ""}, {"Binary", ""}, {"Code page", ""}, {"UTF-8", ""}}},
  };
  for (const Case& c : cases) {
    const auto values = read(c.bytes);
    EXPECT_EQ(values.size(), 21u);
    for (const auto& [name, value] : c.expected) {
      ASSERT_TRUE(values.count(name)) << name;
      EXPECT_EQ(values.at(name), value) << name << " of " << testing::PrintToString(c.bytes);
    }
  }
}

}  // namespace
}  // namespace octiva
