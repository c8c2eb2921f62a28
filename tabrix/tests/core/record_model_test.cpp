// The record arithmetic and the record moves over small files.
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "tabrix/core/record_commands.h"
#include "tabrix/core/viewer_state.h"
#include "temp_home.h"

namespace tabrix {
namespace {

using plat::testkit::TempHomeTest;

// A file whose byte i is i mod 251, so that every record's first bytes tell where it is.
std::string CountingBytes(int size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i % 251);
  return bytes;
}

// A file of records whose first byte is the type letter and second the record number.
std::string TypedRecords(const std::string& types, int lrecl) {
  std::string bytes;
  for (std::size_t i = 0; i < types.size(); ++i) {
    std::string record(static_cast<std::size_t>(lrecl), '.');
    record[0] = types[i];
    record[1] = static_cast<char>('1' + i);
    bytes += record;
  }
  return bytes;
}

class RecordModel : public TempHomeTest {
 protected:
  ViewerState state;
  void Open(const std::string& bytes, int lrecl) {
    state.LRECL = lrecl;
    ASSERT_TRUE(OpenDataFile(state, temp.write_file("data.bin", bytes).string()));
  }
  int FirstByte() const { return state.RecordBuffer[0]; }
};

TEST_F(RecordModel, CountsWholeRecordsAndNeverShowsTheRemainder) {
  Open(CountingBytes(1000), 300);
  EXPECT_EQ(state.RecordCount, 3);
  EXPECT_EQ(state.FirstRecord, 1);
  EXPECT_EQ(state.LastRecord, 3);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.BytesRead, 300);
  MoveLast(state);
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(FirstByte(), 600 % 251);
  MoveNext(state);  // on the last record: nothing
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(FirstByte(), 600 % 251);
  MovePrevious(state);
  EXPECT_EQ(state.CurrentRecord, 2);
  EXPECT_EQ(FirstByte(), 300 % 251);
  MoveFirst(state);
  MovePrevious(state);  // on the first record: nothing
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(FirstByte(), 0);
}

TEST_F(RecordModel, SetFileOriginTwiceMovesRecordOneToTheSelectedByte) {
  Open(CountingBytes(1000), 80);
  state.SeekRecord(2);
  state.SelStart = 10;
  state.SelLength = 1;
  SetFileOrigin(state);
  EXPECT_EQ(state.FileOrigin, 90);
  EXPECT_EQ(state.RecordCount, (1000 - 90) / 80);
  EXPECT_EQ(state.LastRecord, state.RecordCount);
  EXPECT_EQ(state.SelStart, -1);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(FirstByte(), 90);

  state.SelStart = 5;
  state.SelLength = 1;
  SetFileOrigin(state);
  EXPECT_EQ(state.FileOrigin, 95);
  EXPECT_EQ(FirstByte(), 95);
  MoveNext(state);
  EXPECT_EQ(FirstByte(), 175);
}

TEST_F(RecordModel, ZeroFileOriginShowsTheRangeStartCountedFromTheFileStart) {
  Open(CountingBytes(2000), 100);
  state.SelStart = 3;
  state.SelLength = 1;
  SetFileOrigin(state);   // origin 3
  state.FirstRecord = 7;  // as a type selection would narrow it
  state.LastRecord = 9;
  state.TypeCount = 1;
  state.RecordTypeTable.entries.push_back({"x", 1, 7, 9, true});
  state.SeekRecord(8);
  state.SelStart = 4;
  ZeroFileOrigin(state);
  EXPECT_EQ(state.FileOrigin, 0);
  EXPECT_EQ(state.CurrentRecord, 7);
  EXPECT_EQ(FirstByte(), 600 % 251);
  EXPECT_EQ(state.SelStart, -1);
  EXPECT_EQ(state.TypeCount, 0);
  EXPECT_EQ(state.FirstRecord, 1);
  EXPECT_EQ(state.LastRecord, 20);
  EXPECT_EQ(state.RecordCount, 20);
}

TEST_F(RecordModel, GotoClampsBelowAndReportsBeyondTheRange) {
  Open(CountingBytes(1000), 100);
  EXPECT_EQ(GotoRecord(state, 4), GotoOutcome::Moved);
  EXPECT_EQ(state.CurrentRecord, 4);
  EXPECT_EQ(FirstByte(), 300 % 251);
  EXPECT_EQ(GotoRecord(state, 0), GotoOutcome::Moved);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(GotoRecord(state, 11), GotoOutcome::BeyondEnd);
  EXPECT_EQ(state.CurrentRecord, 10);
  EXPECT_EQ(FirstByte(), 900 % 251);
}

TEST_F(RecordModel, RecordLengthChangeCountsAgainAndStartsAtRecordOne) {
  Open(CountingBytes(1000), 100);
  state.SeekRecord(5);
  state.TypeCount = 1;
  state.RecordTypeTable.entries.push_back({"x", 1, 1, 1, true});
  ChangeRecordLength(state, 300);
  EXPECT_EQ(state.RecordCount, 3);
  EXPECT_EQ(state.LastRecord, 3);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.BytesRead, 300);
  EXPECT_EQ(state.TypeCount, 0);
  EXPECT_TRUE(state.RecordTypeTable.empty());
}

TEST_F(RecordModel, RecordLengthTheBufferCannotHoldIsRefused) {
  Open(CountingBytes(70000), 100);
  state.SeekRecord(5);
  for (const std::int32_t lrecl : {0, -1, kRecordBufferSize + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(lrecl);
    EXPECT_FALSE(ChangeRecordLength(state, lrecl));
    EXPECT_EQ(state.LRECL, 100);
    EXPECT_EQ(state.RecordCount, 700);
    EXPECT_EQ(state.CurrentRecord, 5);
  }
  EXPECT_TRUE(ChangeRecordLength(state, kRecordBufferSize));
  EXPECT_EQ(state.RecordCount, 2);
  EXPECT_EQ(state.BytesRead, kRecordBufferSize);
}

TEST_F(RecordModel, RecordLengthChangeKeepsTheOriginAndCountsTheBytesAfterIt) {
  Open(CountingBytes(1000), 100);
  state.SelStart = 50;
  state.SelLength = 1;
  SetFileOrigin(state);
  ChangeRecordLength(state, 300);
  EXPECT_EQ(state.FileOrigin, 50);
  EXPECT_EQ(state.RecordCount, 3);  // 950 bytes after the origin
  EXPECT_EQ(FirstByte(), 50);
  MoveLast(state);
  EXPECT_EQ(FirstByte(), 650 % 251);
  EXPECT_EQ(state.BytesRead, 300);
}

TEST_F(RecordModel, TypeFilterSkipsDeselectedTypesAndPassesUnknownValues) {
  // Types A B B A C B with A selected, B not, C not in the table at all.
  Open(TypedRecords("ABBACB", 10), 10);
  state.RTOffset = 0;
  state.RTLength = 1;
  state.RecordTypeTable.entries = {{"A", 2, 1, 4, true}, {"B", 3, 2, 6, false}};
  state.TypeCount = 2;
  MoveNext(state);
  EXPECT_EQ(state.CurrentRecord, 4);
  EXPECT_EQ(state.RecordBuffer[0], 'A');
  MoveNext(state);
  EXPECT_EQ(state.CurrentRecord, 5);
  EXPECT_EQ(state.RecordBuffer[0], 'C');
  MovePrevious(state);
  EXPECT_EQ(state.CurrentRecord, 4);
  MovePrevious(state);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.RecordBuffer[1], '1');
}

TEST_F(RecordModel, FilterThatRejectsEveryLaterRecordStopsAtTheEndOfTheFile) {
  Open(TypedRecords("ABB", 4), 4);
  state.RecordTypeTable.entries = {{"A", 1, 1, 1, true}, {"B", 2, 2, 3, false}};
  state.TypeCount = 2;
  state.ReadNextRecord();  // no passing record follows: must end on the last one, not spin
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(state.BytesRead, 4);
  state.ReadNextRecord();  // and Next on the last record of the file stays there
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(state.RecordBuffer[1], '3');
}

TEST_F(RecordModel, FilterWithEveryEntryDeselectedLetsEveryRecordPass) {
  Open(TypedRecords("ABAB", 4), 4);
  state.RecordTypeTable.entries = {{"A", 2, 1, 3, false}, {"B", 2, 2, 4, false}};
  state.TypeCount = 2;
  state.ReadNextRecord();
  EXPECT_EQ(state.CurrentRecord, 2);
  state.SeekRecord(4);
  EXPECT_EQ(state.CurrentRecord, 4);
}

TEST_F(RecordModel, FilterTestsTheFieldTheTableWasBuiltWith) {
  // Types in byte 0; an offset of 40000 typed since (or a stored RTLength of -1) must not
  // change what the filter reads.
  Open(TypedRecords("ABAB", 4), 4);
  state.RecordTypeTable.offset = 0;
  state.RecordTypeTable.length = 1;
  state.RecordTypeTable.entries = {{"A", 2, 1, 3, true}, {"B", 2, 2, 4, false}};
  state.TypeCount = 2;
  state.RTOffset = 40000;
  state.RTLength = -1;
  state.ReadNextRecord();
  EXPECT_EQ(state.CurrentRecord, 3);
}

TEST_F(RecordModel, SeekOutsideTheFileStaysOnItsRecords) {
  Open(TypedRecords("ABC", 4), 4);
  state.SeekRecord(9);
  EXPECT_EQ(state.CurrentRecord, 3);
  EXPECT_EQ(state.RecordBuffer[1], '3');
  state.SeekRecord(-5);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.RecordBuffer[1], '1');
}

TEST_F(RecordModel, FileShorterThanOneRecordIsOneRecordOfAllItsBytes) {
  Open("ABCDE", 80);
  EXPECT_EQ(state.BytesRead, 5);
  EXPECT_EQ(state.LRECL, 5);
  EXPECT_EQ(state.RecordCount, 1);
  MoveNext(state);
  MovePrevious(state);
  MoveLast(state);
  MoveFirst(state);
  EXPECT_EQ(state.CurrentRecord, 1);
  EXPECT_EQ(state.BytesRead, 5);
}

TEST_F(RecordModel, EmptyFileKeepsARecordLengthOfOneAndCannotMove) {
  Open("", 80);
  EXPECT_EQ(state.BytesRead, 0);
  EXPECT_EQ(state.LRECL, 1);
  EXPECT_EQ(state.RecordCount, 0);
  EXPECT_FALSE(state.HasRecords());
  MoveNext(state);
  MoveLast(state);
  EXPECT_EQ(GotoRecord(state, 5), GotoOutcome::BeyondEnd);
  EXPECT_EQ(state.CurrentRecord, 1);
}

TEST_F(RecordModel, RefusedOpensSayWhyAndLeaveNothingOfTheFileBefore) {
  const auto fifo = temp.dir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto unreadable = temp.write_file("unreadable.bin", "x");
  std::filesystem::permissions(unreadable, std::filesystem::perms::none);
  const bool root = ::geteuid() == 0;  // root reads anything
  struct Case {
    std::filesystem::path path;
    std::string reason;
  } cases[] = {
      {temp.dir() / "none.bin", "No such file or directory"},
      {fifo, "not a regular file"},  // without blocking on the missing writer
      {temp.dir(), "not a regular file"},
      {unreadable, root ? "" : "Permission denied"},
  };
  for (const Case& c : cases) {
    if (c.reason.empty()) continue;
    Open(CountingBytes(100), 10);
    std::string reason;
    EXPECT_FALSE(OpenDataFile(state, c.path.string(), reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    EXPECT_FALSE(state.fileOpen);
    EXPECT_FALSE(state.file.has_value());
    EXPECT_EQ(state.BytesRead, 0);
    EXPECT_EQ(state.RecordCount, 0);
  }
}

TEST_F(RecordModel, FilesOfTwoGibibytesOrMoreAreRefused) {
  const auto path = temp.dir() / "huge.bin";
  std::filesystem::resize_file(temp.write_file("huge.bin", ""), std::uintmax_t{1} << 31);  // sparse
  std::string reason;
  EXPECT_FALSE(OpenDataFile(state, path.string(), reason));
  EXPECT_EQ(reason, "files of 2 GB or more cannot be opened");
  EXPECT_FALSE(state.fileOpen);
  std::filesystem::resize_file(path, (std::uintmax_t{1} << 31) - 1);
  state.LRECL = 1000;
  ASSERT_TRUE(OpenDataFile(state, path.string()));
  EXPECT_EQ(state.RecordCount, 2147483);
  MoveLast(state);
  EXPECT_EQ(state.CurrentRecord, 2147483);
  EXPECT_EQ(state.BytesRead, 1000);
}

TEST_F(RecordModel, FieldTextIsRawAndStaysInsideTheRecord) {
  Open("ABCDEFGH", 8);
  // A longer record read before leaves bytes past this one's end in the buffer; they are
  // not part of it.
  state.RecordBuffer[8] = 'Z';
  struct Case {
    int offset, length;
    const char* text;
  } cases[] = {{2, 3, "CDE"}, {2, 0, ""},  {6, 5, "GH"},       {8, 1, ""},
               {-1, 3, ""},   {2, -1, ""}, {65535, 65535, ""}, {32760, 100, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(state.GetFieldText(c.offset, c.length), c.text) << c.offset << "," << c.length;
  }
}

TEST(UpdateProgress, ReportsPercentOfTheRangeAndFullForASingleRecord) {
  ViewerState state;
  int position = -1;
  state.ProgressTarget = [&](int p) { position = p; };
  state.FirstRecord = 1;
  state.LastRecord = 5;
  state.CurrentRecord = 3;
  state.UpdateProgress();
  EXPECT_EQ(position, 50);
  state.LastRecord = 1;
  state.CurrentRecord = 1;
  state.UpdateProgress();
  EXPECT_EQ(position, 100);
}

}  // namespace
}  // namespace tabrix
