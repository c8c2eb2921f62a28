// The record-type table, its list lines, the selection's browse range and the filter it
// sets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/record_types.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;
using testing::Records;

class RecordTypes : public RecordFileTest {
 protected:
  void OpenTypes(const std::vector<std::string>& types) { Open(Records(types, 4), 4); }
  void Build() { ASSERT_FALSE(BuildRecordTypeTable(state, {}).has_value()); }
  std::vector<std::string> Lines() const {
    return RecordTypeListLines(state.RecordTypeTable, CharacterSet::ASCII);
  }
};

TEST_F(RecordTypes, ListsTypesInOrderOfFirstAppearanceAllSelected) {
  OpenTypes({"A1", "B2", "A3", "C4", "A5"});
  state.SeekRecord(2);
  Build();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"'A' occured 3 times", "'B' occured 1 times",
                                               "'C' occured 1 times"}));
  EXPECT_EQ(state.TypeCount, 3);
  const auto& e = state.RecordTypeTable.entries;
  EXPECT_EQ(e[0].firstRecord, 1);
  EXPECT_EQ(e[0].lastRecord, 5);
  EXPECT_EQ(e[1].firstRecord, 2);
  EXPECT_EQ(e[1].lastRecord, 2);
  EXPECT_TRUE(e[0].selected && e[1].selected && e[2].selected);
  // The build leaves the viewer where it was and the range as it was.
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_EQ(state.FirstRecord, 1);
  EXPECT_EQ(state.LastRecord, 5);
}

TEST_F(RecordTypes, DeselectingNarrowsTheRangeAndNextSkipsTheType) {
  OpenTypes({"A1", "B2", "A3", "C4", "A5"});
  Build();
  ApplyRecordTypeSelection(state, {false, true, true});
  EXPECT_EQ(state.FirstRecord, 2);
  EXPECT_EQ(state.LastRecord, 4);
  EXPECT_EQ(state.CurrentRecord, 2);  // moved into the range
  MoveNext(state);
  EXPECT_EQ(state.CurrentRecord, 4);

  ApplyRecordTypeSelection(state, {false, false, true});  // a type seen once
  EXPECT_EQ(state.FirstRecord, 4);
  EXPECT_EQ(state.LastRecord, 4);

  // A current record inside the range stays even when its type was deselected.
  ApplyRecordTypeSelection(state, {true, true, true});
  state.SeekRecord(3);
  ApplyRecordTypeSelection(state, {false, true, true});
  EXPECT_EQ(state.CurrentRecord, 3);
}

TEST_F(RecordTypes, NothingSelectedLetsEveryRecordPassWithOrWithoutOK) {
  OpenTypes({"A1", "B2", "A3", "C4", "A5"});
  Build();
  ApplyRecordTypeSelection(state, {false, false, false});
  EXPECT_EQ(state.FirstRecord, 1);
  EXPECT_EQ(state.LastRecord, 5);
  // Cancel keeps the table, but a filter with nothing selected must not reject every
  // record (Next would find nothing to stop on).
  MoveNext(state);
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_TRUE(RecordTypesOK(state));
  EXPECT_EQ(state.TypeCount, 0);
  EXPECT_TRUE(state.RecordTypeTable.empty());

  Build();
  EXPECT_FALSE(RecordTypesOK(state));  // with a selection OK keeps the table
  EXPECT_EQ(state.TypeCount, 3);
}

TEST_F(RecordTypes, FieldErrorsAreCheckedFirstFailingTestFirst) {
  struct Case {
    int offset, length, lrecl;
    const char* error;
  } cases[] = {
      {10, 5, 12, "Field position exceeds the end of the current record"},
      {12, 1, 12, "The offset you have specified is greater than the current record length"},
      {0, 0, 12, "The field length must be greater than zero"},
      {0, -1, 12, "The field length must be greater than zero"},  // a stored 0xFFFFFFFF
      {-1, 1, 12, "The offset you have specified is before the start of the record"},
      {2147483647, 2147483647, 12,
       "The offset you have specified is greater than the current record length"},
      {11, 1, 12, nullptr},
      {0, 12, 12, nullptr},
  };
  for (const Case& c : cases) {
    const auto error = CheckRecordTypeField(c.offset, c.length, c.lrecl);
    if (c.error == nullptr)
      EXPECT_FALSE(error.has_value()) << c.offset << "," << c.length;
    else
      EXPECT_EQ(error.value_or("(none)"), c.error) << c.offset << "," << c.length;
  }
}

TEST_F(RecordTypes, AFailingFieldBuildsNothing) {
  OpenTypes({"A1", "B2"});
  Build();
  state.RTOffset = 40000;
  EXPECT_TRUE(BuildRecordTypeTable(state, {}).has_value());
  EXPECT_EQ(state.TypeCount, 2);
  EXPECT_EQ(state.RecordTypeTable.offset, 0);
}

TEST_F(RecordTypes, KeepsTheFirst256ValuesAndAlwaysBrowsesTheOthers) {
  std::vector<std::string> records(300);
  for (int i = 0; i < 300; ++i) records[static_cast<std::size_t>(i)] = std::to_string(1000 + i);
  Open(Records(records, 4), 4);
  state.RTLength = 4;
  Build();
  ASSERT_EQ(state.TypeCount, 256);
  EXPECT_EQ(state.RecordTypeTable.entries[255].value, "1255");
  // Deselect all but the first: records with the 44 values left out still pass.
  std::vector<bool> selected(256, false);
  selected[0] = true;
  ApplyRecordTypeSelection(state, selected);
  EXPECT_EQ(state.LastRecord, 1);
  state.LastRecord = 300;
  MoveNext(state);
  EXPECT_EQ(state.CurrentRecord, 257);
}

TEST_F(RecordTypes, EbcdicValuesAreShownThroughTheTable) {
  Open(std::string("\xC1\xC2\x01\x02", 4), 2);
  state.RTLength = 2;
  Build();
  EXPECT_EQ(RecordTypeListLines(state.RecordTypeTable, CharacterSet::EBCDIC),
            (std::vector<std::string>{"'AB' occured 1 times", "'..' occured 1 times"}));
  EXPECT_EQ(RecordTypeListLines(state.RecordTypeTable, CharacterSet::ASCII)[1],
            "'..' occured 1 times");
}

TEST_F(RecordTypes, GreekTypesOfCodePage875AreListedAsThemselves) {
  Open(std::string("\x41\x8A\x42\x8B", 4), 2);
  state.RTLength = 2;
  Build();
  EXPECT_EQ(RecordTypeListLines(state.RecordTypeTable, CharacterSet::Ebcdic(875)),
            (std::vector<std::string>{"'\u0391\u03B1' occured 1 times",
                                      "'\u0392\u03B2' occured 1 times"}));
}

TEST_F(RecordTypes, ProgressCoversTheWholeFileOnceEachValue) {
  std::vector<std::string> records(1000, "A");
  Open(Records(records, 4), 4);
  // A narrowed browse range must not push the build's progress past 100.
  state.FirstRecord = 400;
  state.LastRecord = 410;
  std::vector<int> seen;
  ASSERT_FALSE(BuildRecordTypeTable(state, [&](int v) { seen.push_back(v); }).has_value());
  ASSERT_EQ(seen.size(), 101u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace tabrix
