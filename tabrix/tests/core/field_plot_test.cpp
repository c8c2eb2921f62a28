// The field plot's table and report.
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/field_plot.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;
using testing::Records;

class FieldPlotTest : public RecordFileTest {
 protected:
  DisplaySettings display;
};

TEST_F(FieldPlotTest, CountsValuesInOrderWithTheTotal) {
  Open(Records({"xAB", "xCD", "xAB"}, 3), 3);
  state.SeekRecord(2);
  Select(1, 2);
  display.OffsetType = 'x';  // the offset in the report is decimal whatever the dump shows
  EXPECT_EQ(FieldPlot(state, display, {}),
            (std::vector<std::string>{"Field Plot Results",
                                      "Field starting at Byte 2 for 2 byte(s) contained :", " ",
                                      "'AB' occured 2 times", "'CD' occured 1 times", " ",
                                      "Total number of records analyzed : 3"}));
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_EQ(state.FPOffset, 1);
  EXPECT_EQ(state.FPLength, 2);
}

TEST_F(FieldPlotTest, ValuesThroughTheEbcdicCodePage) {
  Open(std::string("\x4A\x5A\x9F", 3), 3);
  Select(0, 3);
  display.characterSet = CharacterSet::Ebcdic(1141);
  EXPECT_EQ(FieldPlot(state, display, {})[3], "'\u00C4\u00DC\u20AC' occured 1 times");
}

// Report lines are UTF-8: the Greek letters of 875, which Windows-1252 lacks, and 037's
// cent and not signs, which it has.
TEST_F(FieldPlotTest, ValuesShowEveryCharacterOfTheCodePage) {
  Open(std::string("\x41\x8A\x4A\x5F\x59\xBB", 6), 6);
  Select(0, 6);
  display.characterSet = CharacterSet::Ebcdic(875);
  EXPECT_EQ(FieldPlot(state, display, {})[3], "'\u0391\u03B1[^\u03A3\u03C4' occured 1 times");
  display.characterSet = CharacterSet::Ebcdic(37);
  EXPECT_EQ(FieldPlot(state, display, {})[3], "'..\u00A2\u00AC.]' occured 1 times");
}

TEST_F(FieldPlotTest, ValuesThroughTheCharacterSet) {
  Open(std::string("\xC1\xC2\x01\x02", 4), 2);
  Select(0, 2);
  display.characterSet = CharacterSet::EBCDIC;
  EXPECT_EQ(FieldPlot(state, display, {})[3], "'AB' occured 1 times");
  display.characterSet = CharacterSet::ASCII;
  EXPECT_EQ(FieldPlot(state, display, {})[4], "'..' occured 1 times");
}

TEST_F(FieldPlotTest, KeepsTheFirst256ValuesButCountsEveryRecord) {
  FieldPlotTable table;
  for (int i = 0; i < 300; ++i) AddFieldPlotValue(table, std::to_string(i));
  AddFieldPlotValue(table, "299");  // beyond the table: not counted
  AddFieldPlotValue(table, "7");
  ASSERT_EQ(table.entries().size(), 256u);
  EXPECT_EQ(table.entries()[255].value, "255");
  EXPECT_EQ(table.entries()[7].count, 2);
  EXPECT_EQ(table.RecordCounter(), 302);
  // Long values go the general way and keep the same rules.
  FieldPlotTable wide;
  for (int i = 0; i < 3; ++i) AddFieldPlotValue(wide, std::string(40, 'a') + std::to_string(i % 2));
  ASSERT_EQ(wide.entries().size(), 2u);
  EXPECT_EQ(wide.entries()[0].count, 2);
  // "A" and "A\0" are different values.
  FieldPlotTable nul;
  AddFieldPlotValue(nul, "A");
  AddFieldPlotValue(nul, std::string("A\0", 2));
  AddFieldPlotValue(nul, "");
  EXPECT_EQ(nul.entries().size(), 3u);
}

// The index packs short values into a key with their length and tells most values that are
// not there by a bit. Every length from 0 to 10, values that differ in one byte or only by
// trailing NULs, more short values than its packed table takes: each is found under the
// index it was given, and nothing else is found.
TEST(DistinctIndexTest, FindsExactlyWhatWasInserted) {
  std::mt19937 random(77);
  std::map<std::string, int> inserted;
  DistinctIndex index;
  auto value = [&] {
    std::string v(random() % 11, '\0');
    for (char& c : v) c = static_cast<char>(random() % 4 == 0 ? 0 : random() % 256);
    return v;
  };
  for (int i = 0; inserted.size() < 1500 && i < 100000; ++i) {
    const std::string v = value();
    if (inserted.count(v) != 0) continue;
    const int at = static_cast<int>(inserted.size());
    inserted[v] = at;
    index.Insert(v, at);
  }
  for (const auto& [v, at] : inserted) {
    ASSERT_EQ(index.Find(v), at) << v.size();
    // The same bytes with one more NUL, and with one byte changed.
    const std::string longer = v + '\0';
    EXPECT_EQ(index.Find(longer), inserted.count(longer) != 0 ? inserted[longer] : -1);
    for (std::size_t k = 0; k < v.size(); ++k) {
      std::string other = v;
      other[k] = static_cast<char>(other[k] ^ 0x40);
      EXPECT_EQ(index.Find(other), inserted.count(other) != 0 ? inserted[other] : -1);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const std::string v = value();
    const auto it = inserted.find(v);
    EXPECT_EQ(index.Find(v), it == inserted.end() ? DistinctIndex::kNone : it->second);
  }
}

TEST_F(FieldPlotTest, NoSelectionNoReport) {
  Open("ABCD", 2);
  EXPECT_TRUE(FieldPlot(state, display, {}).empty());
}

}  // namespace
}  // namespace tabrix
