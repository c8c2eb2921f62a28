// The redundant data report over small files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/redundant_data.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;
using testing::Records;

class RedundantData : public RecordFileTest {
 protected:
  DisplaySettings display;  // offset base 1, label "Byte" as after a start-up with base 1
  std::vector<std::string> Report() { return RunRedundantDataAnalysis(state, display, {}); }
  void StartUpZeroBased() {
    display.OffsetBase = 0;
    display.OffsetLabel = OffsetLabelAtStart(0);
  }
};

TEST_F(RedundantData, RunsInsideAndAtTheEndOfTheRecordWithBothLabelSpellings) {
  Open(Records({"AB12XY", "AB34XY"}, 6), 6);
  StartUpZeroBased();
  EXPECT_EQ(Report(), (std::vector<std::string>{
                          "Results from redundant data analysis :",
                          "Data File : " + path,
                          " ",
                          "String at Offset     0 for     2 bytes always contains 'AB'",
                          "String atOffset    4 for     2 bytes always contains 'XY'",
                          " ",
                          "Total number of redundant bytes :     4",
                      }));
  display.OffsetBase = 1;
  display.OffsetLabel = OffsetLabelFromMenu(1);
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(lines[3], "String at  Byte      1 for     2 bytes always contains 'AB'");
}

// Report lines are UTF-8; a name shows the characters Windows-1252 has, and a name that is
// not UTF-8 its bytes as Windows-1252 characters.
TEST(RedundantDataFileName, NamesAreWrittenInTheCodePage) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"/data/plain.dat", "/data/plain.dat"},
      {"/data/caf\xC3\xA9 \xE2\x82\xAC.dat", "/data/caf\xC3\xA9 \xE2\x82\xAC.dat"},  // é, euro
      {"/data/\xE6\x97\xA5\xF0\x9F\x98\x80.dat", "/data/??.dat"},  // no code for either
      {"/data/lat\xE9n.dat", "/data/lat\xC3\xA9n.dat"},            // not UTF-8: é as 0xE9 is
      {"/data/\xC0\xAF.dat", "/data/\xC3\x80\xC2\xAF.dat"},        // an overlong form is not UTF-8
      {"/data/cut\xC3", "/data/cut\xC3\x83"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = RedundantDataResults({}, c.name, DisplaySettings{});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Data File : " + c.shown) << c.name;
  }
}

TEST_F(RedundantData, OneRecordIsRedundantThroughout) {
  Open(std::string(10, ' ') + "ZZ", 12);
  StartUpZeroBased();
  const std::vector<std::string> lines = Report();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "String atOffset    0 for    12 bytes always contains '          ZZ'");
  EXPECT_EQ(lines[5], "Total number of redundant bytes :    12");
}

TEST_F(RedundantData, ARunOfSpacesIsAllSpaceAndDeselectedTypesDoNotCount) {
  // Records of type B differ everywhere; only the A records are analysed.
  Open(Records({"A          X", "BQQQQQQQQQQQ", "A          Y"}, 12), 12);
  StartUpZeroBased();
  state.RecordTypeTable.entries = {{"A", 2, 1, 3, true}, {"B", 1, 2, 2, false}};
  state.TypeCount = 2;
  state.SeekRecord(2);
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(lines[3], "String at Offset     0 for    11 bytes always contains 'A          '");
  EXPECT_EQ(lines[5], "Total number of redundant bytes :    11");
  // The viewer returns where SeekRecord(2) would put it: past the deselected B.
  EXPECT_EQ(state.CurrentRecord, 3);

  Open(Records({"X          Q", "Y          R"}, 12), 12);
  EXPECT_EQ(Report()[3], "String at Offset     1 for    10 bytes always contains All ' '");
}

TEST_F(RedundantData, RunsShowTheGreekLettersOfCodePage875) {
  Open(Records({"\x41\x8A\x59\xF1", "\x41\x8A\x59\xF2"}, 4), 4);
  StartUpZeroBased();
  display.characterSet = CharacterSet::Ebcdic(875);
  EXPECT_EQ(Report()[3],
            "String at Offset     0 for     3 bytes always contains '\u0391\u03B1\u03A3'");
  Open(Records({"\x59\x59\xF1", "\x59\x59\xF2"}, 3), 3);
  EXPECT_EQ(Report()[3], "String at Offset     0 for     2 bytes always contains All '\u03A3'");
}

TEST_F(RedundantData, RecordsCutShortByTheFileEndHoldNothingConstantThere) {
  Open(Records({"ABCD", "ABCD", "ABCD"}, 4), 4);
  std::filesystem::resize_file(path, 10);  // record 3 now holds "AB" only
  StartUpZeroBased();
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(lines[3], "String at Offset     0 for     2 bytes always contains 'AB'");
  EXPECT_EQ(lines.back(), "Total number of redundant bytes :     2");
}

}  // namespace
}  // namespace tabrix
