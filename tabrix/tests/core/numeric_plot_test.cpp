// The numeric plot's figures and report lines, and the number formats they use.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_plot.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;

const NumberSeparators kCommaThousands{",", "."};

TEST(NumberFormat, GroupsRoundsAndPads) {
  struct Case {
    long double value;
    int decimals;
    NumberSeparators separators;
    const char* text;
  } cases[] = {
      {1234.5L, 2, kCommaThousands, "          1,234.50"},
      {-1234567.125L, 1, kCommaThousands, "      -1,234,567.1"},
      {999.999L, 2, kCommaThousands, "          1,000.00"},
      {-0.0L, 2, kCommaThousands, "              0.00"},
      {12345, 0, {".", ","}, "            12.345"},
      {1234.5L, 2, {"", ","}, "           1234,50"},
      {123456789012345678.0L, 0, kCommaThousands, "123,456,789,012,345,678"},  // not cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals, 18, c.separators), c.text);
  EXPECT_EQ(FormatInteger(3, 9), "        3");
  EXPECT_EQ(FormatInteger(1234567, 5), "1234567");
  EXPECT_EQ(FormatInteger(0, 5), "    0");
  EXPECT_EQ(FormatFixed(-123.45L, 2), "-123.45");
  EXPECT_EQ(FormatFixed(12345, 2), "12345.00");
  // About 10^614: printed in full, whatever its length.
  long double big = 0;
  for (int i = 0; i < 255; ++i) big = big * 256 + 255;
  const std::string text = FormatFixed(big, 2);
  EXPECT_EQ(text.size(), 615u + 3u);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
  EXPECT_EQ(FormatNumber(big, 0, 18, kCommaThousands).size(), 615u + 204u);
}

class NumericPlotTest : public RecordFileTest {
 protected:
  DisplaySettings display;
  NumericPlotOptions options;
  std::vector<std::string> Plot() {
    return NumericPlot(state, options, display, kCommaThousands, {});
  }
  // Records of 3-byte packed fields with 2 decimals: each value's cents, positive.
  void OpenPacked(const std::vector<int>& cents) {
    std::string bytes;
    for (int c : cents) {
      const std::string digits = std::to_string(100000 + c).substr(1);  // five digits
      bytes += static_cast<char>(((digits[0] - '0') << 4) | (digits[1] - '0'));
      bytes += static_cast<char>(((digits[2] - '0') << 4) | (digits[3] - '0'));
      bytes += static_cast<char>(((digits[4] - '0') << 4) | 0xC);
    }
    Open(bytes, 3);
    Select(0, 3);
  }
};

TEST_F(NumericPlotTest, ReportsContentsMinimumMaximumAverageAndTotal) {
  OpenPacked({12345, 500, 12345, 99999});
  state.SeekRecord(3);
  EXPECT_EQ(Plot(), (std::vector<std::string>{
                        "Numeric Plot Results",
                        "Field starting at Byte 1 for 3 byte(s) contained :",
                        " ",
                        "Value         :             123.45 Occured         2 time(s)",
                        "Value         :               5.00 Occured         1 time(s)",
                        "Value         :             999.99 Occured         1 time(s)",
                        " ",
                        "Minimum Value =               5.00 (Rec : 2)",
                        "Maximum Value =             999.99 (Rec : 4)",
                        "Average Value =             312.97",
                        "Total Value   =           1,251.89",
                        " ",
                        "Total records analyzed = 4",
                        "Total records with invalid fields = 0",
                    }));
  EXPECT_EQ(state.CurrentRecord, 3);
}

TEST_F(NumericPlotTest, WithOptionsOffTheTotalAndCountsRemain) {
  OpenPacked({100, 200});
  options = {'P', 2, false, false, false};
  EXPECT_EQ(Plot(), (std::vector<std::string>{
                        "Numeric Plot Results",
                        "Field starting at Byte 1 for 3 byte(s) contained :",
                        " ",
                        "Total Value   =               3.00",
                        " ",
                        "Total records analyzed = 2",
                        "Total records with invalid fields = 0",
                    }));
}

TEST_F(NumericPlotTest, NoValidFieldShowsZeroAverageAndNoRecordOfAnEarlierPlot) {
  OpenPacked({100, 200});
  const NumericPlotState first = NumericPlotScan(state, options, {});
  EXPECT_EQ(first.maximumRecord, 2);
  options.typeCode = 'Z';  // packed bytes are no zoned numbers
  const NumericPlotState plot = NumericPlotScan(state, options, {});
  EXPECT_EQ(plot.invalid, 2);
  EXPECT_EQ(plot.minimumRecord, 0);
  EXPECT_EQ(plot.maximumRecord, 0);
  const std::vector<std::string> lines =
      NumericPlotResults(plot, 0, 3, options, display, kCommaThousands);
  EXPECT_EQ(lines[4], "Minimum Value =               0.00 (Rec : 0)");
  EXPECT_EQ(lines[6], "Average Value =               0.00");
}

TEST_F(NumericPlotTest, KeepsTheFirst256ValuesWhileFiguresCoverAll) {
  std::vector<int> cents;
  for (int i = 1; i <= 300; ++i) cents.push_back(i * 100);
  OpenPacked(cents);
  const NumericPlotState plot = NumericPlotScan(state, options, {});
  ASSERT_EQ(plot.values.entries().size(), 256u);
  EXPECT_EQ(FormatFixed(plot.values.entries()[255].value, 2), "256.00");
  EXPECT_EQ(FormatFixed(plot.maximum, 2), "300.00");
  EXPECT_EQ(plot.maximumRecord, 300);
  EXPECT_EQ(FormatFixed(plot.total, 2), "45150.00");
}

// The scan decodes short fields inline and adds their values to the total in batches; the
// figures must be those of decoding every field on its own and adding as the records
// come: the same extended total to the last bit, the same minimum and maximum records
// (ties keep the earlier), the same table. Random packed, zoned and binary fields with
// minus zeros, invalid signs and digits, over every number of places.
TEST_F(NumericPlotTest, FiguresAreThoseOfDecodingEachRecordInTurn) {
  struct Kind {
    char type;
    int length;
  };
  std::mt19937 random(2024);
  for (const Kind kind : {Kind{'P', 5}, Kind{'P', 9}, Kind{'P', 1}, Kind{'Z', 9}, Kind{'Z', 17},
                          Kind{'B', 4}, Kind{'P', 12}, Kind{'I', 4}, Kind{'L', 5}}) {
    for (int places = 0; places <= 9; ++places) {
      SCOPED_TRACE(std::string(1, kind.type) + std::to_string(kind.length) + " places " +
                   std::to_string(places));
      std::string bytes;
      const int count = 1200;  // several batches of values
      for (int r = 0; r < count; ++r) {
        // Few distinct magnitudes in the first half, so that values repeat; any after.
        const bool few = r < count / 2;
        std::string field;
        for (int i = 0; i < kind.length; ++i) {
          unsigned digits = few ? random() % 3 : random() % 100;
          if (random() % 500 == 0) digits = 0xAB;  // now and then no digit at all
          if (kind.type == 'P') {
            field += static_cast<char>(((digits / 10) << 4) | (digits % 10));
          } else if (kind.type == 'Z') {
            field += static_cast<char>(0xF0 | (digits % 10));
          } else {
            field += static_cast<char>(random() % (few ? 2 : 256));
          }
        }
        const unsigned signs[] = {0xC, 0xD, 0xF, 0xD, 0xA};
        const unsigned sign = signs[random() % (random() % 50 == 0 ? 5 : 4)];
        auto& last = reinterpret_cast<unsigned char&>(field.back());
        if (kind.type == 'P') last = static_cast<unsigned char>((last & 0xF0) | sign);
        if (kind.type == 'Z') last = static_cast<unsigned char>((sign << 4) | (last & 0x0F));
        if (r % 97 == 0) field = std::string(static_cast<std::size_t>(kind.length), '\0');
        if (r % 101 == 0 && kind.type != 'B') {
          field.assign(static_cast<std::size_t>(kind.length), kind.type == 'P' ? '\0' : '\xF0');
          field.back() = static_cast<char>(kind.type == 'P' ? 0x0D : 0xD0);  // minus zero
        }
        bytes += field;
      }
      Open(bytes, kind.length);
      Select(0, kind.length);
      options = {kind.type, places, true, true, true};
      const NumericPlotState plot = NumericPlotScan(state, options, {});

      long double total = 0;
      long double minimum = 0;
      long double maximum = 0;
      std::int32_t minimumRecord = 0;
      std::int32_t maximumRecord = 0;
      std::int32_t invalid = 0;
      std::vector<ValueEntry> values;
      for (int r = 0; r < count; ++r) {
        const std::string_view field(bytes.data() + static_cast<std::size_t>(r) * kind.length,
                                     static_cast<std::size_t>(kind.length));
        const NumericFieldValue v = DecodeNumericField(field, kind.type, places);
        if (!v.valid) {
          ++invalid;
          continue;
        }
        if (minimumRecord == 0 || v.value < minimum) {
          minimum = v.value;
          minimumRecord = r + 1;
        }
        if (maximumRecord == 0 || v.value > maximum) {
          maximum = v.value;
          maximumRecord = r + 1;
        }
        total += v.value;
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const ValueEntry& e) { return e.value == v.value; });
        if (it != values.end())
          ++it->count;
        else if (values.size() < 256)
          values.push_back({v.value, 1});
      }
      EXPECT_EQ(plot.recordsAnalysed, count);
      EXPECT_EQ(plot.invalid, invalid);
      EXPECT_EQ(plot.total, total);
      EXPECT_EQ(plot.minimum, minimum);
      EXPECT_EQ(plot.minimumRecord, minimumRecord);
      EXPECT_EQ(plot.maximum, maximum);
      EXPECT_EQ(plot.maximumRecord, maximumRecord);
      ASSERT_EQ(plot.values.entries().size(), values.size());
      for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(plot.values.entries()[i].value, values[i].value) << i;
        EXPECT_EQ(plot.values.entries()[i].count, values[i].count) << i;
      }
    }
  }
}

TEST(ValueTableTest, MinusZeroIsZeroAndEqualValuesCountTogether) {
  ValueTable table;
  table.Add(0.0L);
  table.Add(-0.0L);
  table.Add(1.5L);
  ASSERT_EQ(table.entries().size(), 2u);
  EXPECT_EQ(table.entries()[0].count, 2);

  // By digits: packed +0 and -0, and 12.3 given as 123 with one place, twice.
  ValueTable digits;
  for (const char* field : {"\x0C", "\x0D", "\x12\x3C", "\x12\x3F"})
    digits.Add(DecodeNumericDigits(field, 'P', 1));
  // Past the exact digits the bits decide: 20 nines, twice.
  const std::string big = std::string(10, '\x99') + "\x9C";
  digits.Add(DecodeNumericDigits(big, 'P', 1));
  digits.Add(DecodeNumericDigits(big, 'P', 1));
  ASSERT_EQ(digits.entries().size(), 3u);
  EXPECT_EQ(digits.entries()[0].count, 2);
  EXPECT_EQ(digits.entries()[1].count, 2);
  EXPECT_EQ(FormatFixed(digits.entries()[1].value, 1), "12.3");
  EXPECT_EQ(digits.entries()[2].count, 2);
}

}  // namespace
}  // namespace tabrix
