// The four field searches and where they leave the viewer.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/field_search.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;
using testing::Records;

class FieldSearch : public RecordFileTest {
 protected:
  // Field values X, X, Y, Z in byte 0 (optionally more records after them).
  void OpenXXY(int extra) {
    std::vector<std::string> records{"X1", "X2", "Y3"};
    for (int i = 0; i < extra; ++i) records.push_back("Z" + std::to_string(4 + i));
    Open(Records(records, 2), 2);
    Select(0, 1);
  }
};

TEST_F(FieldSearch, ForwardStopsOnTheChangeOnlyWhenTheRangeGoesBeyondIt) {
  OpenXXY(1);
  EXPECT_EQ(ForwardUntilChange(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 3);

  OpenXXY(0);  // LastRecord 3: the record reached last is not compared
  EXPECT_EQ(ForwardUntilChange(state), "Reached end of records");
  EXPECT_EQ(state.CurrentRecord, 3);
  // Started on the last record of the file: it ends there.
  EXPECT_EQ(ForwardUntilChange(state), "Reached end of records");
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(state.RecordBuffer[1], '3');
}

TEST_F(FieldSearch, BackwardReportsTheBeginningAtOnceOnTheFirstRecord) {
  OpenXXY(1);
  EXPECT_EQ(BackwardUntilChange(state), "Reached beginning of file");
  EXPECT_EQ(state.CurrentRecord, 1);
  state.SeekRecord(4);
  EXPECT_EQ(BackwardUntilChange(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 3);
  state.SeekRecord(2);
  EXPECT_EQ(BackwardUntilChange(state), "Reached beginning of file");
  EXPECT_EQ(state.CurrentRecord, 1);
}

TEST_F(FieldSearch, FirstAndLastOccurence) {
  OpenXXY(1);
  EXPECT_EQ(FirstOccurence(state), std::nullopt);  // on record 1: stays
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(LastOccurence(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 2);

  state.SeekRecord(3);  // Y
  EXPECT_EQ(FirstOccurence(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(LastOccurence(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 3);

  state.SeekRecord(4);  // Z only on the last record, which First never compares
  EXPECT_EQ(FirstOccurence(state), "Reached end of file");
  EXPECT_EQ(state.CurrentRecord, 4);
  state.SeekRecord(1);
  state.LastRecord = 3;
  EXPECT_EQ(LastOccurence(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 2);
}

TEST_F(FieldSearch, DeselectedTypesAreSkipped) {
  Open(Records({"AX", "BY", "AX", "AY"}, 2), 2);
  Select(1, 1);
  state.RecordTypeTable.entries = {{"A", 3, 1, 4, true}, {"B", 1, 2, 2, false}};
  state.TypeCount = 2;
  EXPECT_EQ(ForwardUntilChange(state), "Reached end of records");
  EXPECT_EQ(state.CurrentRecord, 4);
  EXPECT_EQ(BackwardUntilChange(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 3);

  // Going back stops on record 1 even when its type is deselected, and stays there.
  Open(Records({"BX", "AY"}, 2), 2);
  Select(1, 1);
  state.RecordTypeTable.entries = {{"A", 1, 2, 2, true}, {"B", 1, 1, 1, false}};
  state.TypeCount = 2;
  state.SeekRecord(2);
  EXPECT_EQ(BackwardUntilChange(state), std::nullopt);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.RecordBuffer[0], 'B');
}

TEST_F(FieldSearch, WithoutASelectionNothingMoves) {
  OpenXXY(1);
  state.SeekRecord(2);
  state.SelStart = -1;
  for (auto search : {ForwardUntilChange, BackwardUntilChange, FirstOccurence, LastOccurence}) {
    EXPECT_EQ(search(state), std::nullopt);
    EXPECT_EQ(state.CurrentRecord, 2);
  }
}

}  // namespace
}  // namespace tabrix
