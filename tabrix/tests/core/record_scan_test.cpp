// The block scan against the record moves it stands in for: over random files, record
// lengths, type filters and browse ranges, the records it hands out are exactly those
// SeekRecord and ReadNextRecord reach, with the same bytes.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record_files.h"
#include "tabrix/core/field_plot.h"
#include "tabrix/core/numeric_plot.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/record_types.h"
#include "tabrix/core/redundant_data.h"

namespace tabrix {
namespace {

using testing::RecordFileTest;

struct Seen {
  std::int32_t number;
  std::string bytes;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// The walk an analysis makes with the record moves. The end is tested before a record is
// counted: a file without a whole record has none.
std::vector<Seen> ByRecordMoves(ViewerState& state, std::int32_t first, std::int32_t last) {
  std::vector<Seen> seen;
  if (state.RecordCount < 1) return seen;
  state.SeekRecord(first);
  for (;;) {
    seen.push_back({state.CurrentRecord, std::string(state.CurrentRecordBytes())});
    if (state.CurrentRecord >= last) break;
    state.ReadNextRecord();
  }
  return seen;
}

std::vector<Seen> ByScan(const ViewerState& state, std::int32_t first, std::int32_t last) {
  std::vector<Seen> seen;
  RecordScanner scan(state, first, last, RecordScanner::Filter::Apply);
  ScannedRecord record;
  while (scan.Next(record)) seen.push_back({record.number, std::string(record.bytes)});
  return seen;
}

// A walk's records and its progress reports, each with the record handed out right after
// it: by Next one record at a time, or by NextRun a run at a time.
struct Walk {
  std::vector<Seen> seen;
  std::vector<std::pair<int, std::int32_t>> reports;
  friend bool operator==(const Walk&, const Walk&) = default;
};

Walk WalkScan(const ViewerState& state, std::int32_t first, std::int32_t last, bool runs) {
  Walk walk;
  std::vector<int> values;
  RecordScanner scan(state, first, last, RecordScanner::Filter::Apply,
                     [&](int v) { values.push_back(v); });
  auto note = [&](std::int32_t number) {
    for (const int v : values) walk.reports.emplace_back(v, number);
    values.clear();
  };
  if (!runs) {
    ScannedRecord record;
    while (scan.Next(record)) {
      note(record.number);
      walk.seen.push_back({record.number, std::string(record.bytes)});
    }
  } else {
    ScannedRun run;
    while (scan.NextRun(run)) {
      note(run.first);
      for (std::int32_t i = 0; i < run.count; ++i)
        walk.seen.push_back(
            {run.first + i,
             std::string(run.bytes + static_cast<std::size_t>(i) * run.size, run.size)});
    }
  }
  note(0);
  return walk;
}

class RecordScan : public RecordFileTest {
 protected:
  std::mt19937 random{12345};
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // A random file of `records` records plus a remainder, types from a small alphabet.
  std::string RandomFile(int records, int lrecl) {
    std::string bytes(static_cast<std::size_t>(records * lrecl + Uniform(0, lrecl - 1)), '\0');
    for (char& c : bytes) c = static_cast<char>('A' + Uniform(0, 3));
    return bytes;
  }

  void RandomFilter() {
    state.TypeCount = 0;
    state.RecordTypeTable = {};
    if (Uniform(0, 3) == 0) return;
    state.RecordTypeTable.offset = Uniform(0, state.LRECL - 1);
    state.RecordTypeTable.length = Uniform(1, state.LRECL - state.RecordTypeTable.offset);
    const int entries = Uniform(1, 4);
    for (int i = 0; i < entries; ++i) {
      std::string value(static_cast<std::size_t>(state.RecordTypeTable.length), 'A');
      for (char& c : value) c = static_cast<char>('A' + Uniform(0, 3));
      state.RecordTypeTable.entries.push_back({value, 1, 1, 1, Uniform(0, 2) != 0});
    }
    state.TypeCount = entries;
  }
};

TEST_F(RecordScan, HandsOutWhatTheRecordMovesReach) {
  for (int round = 0; round < 400; ++round) {
    const int lrecl = Uniform(1, 6);
    const int records = Uniform(0, 25);
    Open(RandomFile(records, lrecl), lrecl);
    RandomFilter();
    const int count = std::max(1, state.RecordCount);
    const int first = Uniform(1, count);
    const int last = Uniform(first, count);
    const std::vector<Seen> scanned = ByScan(state, first, last);
    EXPECT_EQ(scanned, ByRecordMoves(state, first, last))
        << "round " << round << " lrecl " << lrecl << " records " << records;
  }
}

// Runs hand out the same records as Next, and the progress is reported before the same
// records: a run ends before a record whose value would be reported.
TEST_F(RecordScan, RunsHandOutWhatNextHandsOut) {
  for (int round = 0; round < 60; ++round) {
    const int lrecl = Uniform(1, 6);
    const int records = Uniform(0, round < 30 ? 40 : 90000);
    Open(RandomFile(records, lrecl), lrecl);
    RandomFilter();
    const int count = std::max(1, state.RecordCount);
    const int first = Uniform(1, count);
    const int last = Uniform(first, count);
    EXPECT_EQ(WalkScan(state, first, last, true), WalkScan(state, first, last, false))
        << "round " << round << " lrecl " << lrecl << " records " << records;
  }
  Open(RandomFile(90, 30000), 30000);  // a block holds a few records only
  EXPECT_EQ(WalkScan(state, 3, 88, true), WalkScan(state, 3, 88, false));
}

TEST_F(RecordScan, BackwardHandsOutWhatReadPreviousRecordReaches) {
  for (int round = 0; round < 300; ++round) {
    const int lrecl = Uniform(1, 6);
    Open(RandomFile(Uniform(1, 25), lrecl), lrecl);
    RandomFilter();
    state.SeekRecord(Uniform(1, std::max(1, state.RecordCount)));
    std::vector<Seen> scanned;
    BackwardRecordScanner scan(state, state.CurrentRecord);
    ScannedRecord record;
    while (scan.Next(record)) scanned.push_back({record.number, std::string(record.bytes)});
    std::vector<Seen> moved;
    for (;;) {
      const std::int32_t before = state.CurrentRecord;
      state.ReadPreviousRecord();
      if (state.CurrentRecord == before) break;
      moved.push_back({state.CurrentRecord, std::string(state.CurrentRecordBytes())});
    }
    EXPECT_EQ(scanned, moved) << "round " << round;
  }
}

TEST_F(RecordScan, AFileShortenedBehindTheViewerReadsAsTheMovesReadIt) {
  for (int round = 0; round < 100; ++round) {
    const int lrecl = Uniform(1, 6);
    Open(RandomFile(Uniform(1, 20), lrecl), lrecl);
    RandomFilter();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(Uniform(0, state.FileSize)));
    const std::vector<Seen> scanned = ByScan(state, 1, state.RecordCount);
    EXPECT_EQ(scanned, ByRecordMoves(state, 1, state.RecordCount)) << "round " << round;
  }
}

TEST_F(RecordScan, RecordsAcrossBlockBoundaries) {
  // 30000-byte records: a block holds only a few of them, so 90 records span many blocks.
  const int lrecl = 30000;
  Open(RandomFile(90, lrecl), lrecl);
  state.RecordTypeTable.offset = 29999;
  state.RecordTypeTable.length = 1;
  state.RecordTypeTable.entries = {{"A", 1, 1, 1, false}, {"B", 1, 1, 1, true}};
  state.TypeCount = 2;
  EXPECT_EQ(ByScan(state, 1, 90), ByRecordMoves(state, 1, 90));
  EXPECT_EQ(ByScan(state, 30, 70), ByRecordMoves(state, 30, 70));
}

TEST(ScanProgressTest, ReportsEachValueOnceClampedToTheRange) {
  std::vector<int> seen;
  ScanProgress progress([&](int v) { seen.push_back(v); }, 10, 13);
  for (int r : {8, 10, 10, 11, 12, 13, 14}) progress.At(r);
  EXPECT_EQ(seen, (std::vector<int>{0, 33, 66, 100}));

  seen.clear();
  ScanProgress single([&](int v) { seen.push_back(v); }, 5, 5);
  single.At(5);
  single.At(5);
  EXPECT_EQ(seen, (std::vector<int>{100}));

  // 64-bit arithmetic: a range near 2^31 records does not overflow.
  seen.clear();
  ScanProgress large([&](int v) { seen.push_back(v); }, 1, 2147483647);
  large.At(2147483647);
  EXPECT_EQ(seen, (std::vector<int>{100}));
}

// An empty file holds no record: every scan ends before it counts one.
TEST_F(RecordFileTest, AnEmptyFileHasNoRecordForAnyAnalysis) {
  Open("", 50);
  Select(0, 1);
  ScannedRecord record;
  RecordScanner scan(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply);
  EXPECT_FALSE(scan.Next(record));

  const DisplaySettings display;
  const std::vector<std::string> plot = FieldPlot(state, display, {});
  EXPECT_EQ(plot.back(), "Total number of records analyzed : 0");
  EXPECT_EQ(plot.size(), 5u);  // no value line

  EXPECT_EQ(RedundantDataAnalysis(state, {}).recordsAnalysed, 0);
  EXPECT_EQ(
      RunRedundantDataAnalysis(state, display, {}),
      (std::vector<std::string>{"Results from redundant data analysis :", "Data File : " + path,
                                " ", " ", "Total number of redundant bytes :     0"}));

  const NumericPlotState numbers = NumericPlotScan(state, NumericPlotOptions{}, {});
  EXPECT_EQ(numbers.recordsAnalysed, 0);
  EXPECT_EQ(numbers.invalid, 0);

  state.RTOffset = 0;
  state.RTLength = 1;
  EXPECT_EQ(BuildRecordTypeTable(state, {}), std::nullopt);
  EXPECT_EQ(state.TypeCount, 0);
}

// A stop asked for ends every scan where it is seen, with what was scanned up to there.
TEST_F(RecordFileTest, AStoppedScanReportsWhatItScannedMarkedAsStopped) {
  // 10000 records of 100 bytes: more than one block, so the stop is asked twice.
  std::string bytes;
  for (int r = 0; r < 10000; ++r) bytes += std::string(100, static_cast<char>('A' + r % 3));
  Open(bytes, 100);
  Select(0, 1);
  int asked = 0;
  const StopFn secondBlock = [&] { return ++asked >= 2; };
  RecordScanner scan(state, 1, state.RecordCount, RecordScanner::Filter::Apply, {}, secondBlock);
  ScannedRecord record;
  std::int32_t count = 0;
  while (scan.Next(record)) ++count;
  EXPECT_TRUE(scan.Stopped());
  EXPECT_GT(count, 0);
  EXPECT_LT(count, 10000);
  EXPECT_EQ(scan.LastNumber(), count);
  const std::string marker = ScanStoppedText(count);
  EXPECT_EQ(marker, "Stopped by the user after record " + std::to_string(count) +
                        ": only the records up to it were scanned");

  const StopFn now = [] { return true; };
  const DisplaySettings display;
  const std::vector<std::string> plot = FieldPlot(state, display, {}, now);
  EXPECT_EQ(plot.back(), "Stopped by the user before the first record: nothing was scanned");
  EXPECT_EQ(plot[plot.size() - 2], "Total number of records analyzed : 0");
  EXPECT_EQ(RunRedundantDataAnalysis(state, display, {}, now).back(), ScanStoppedText(0));
  asked = 0;
  const NumericPlotState numbers = NumericPlotScan(state, NumericPlotOptions{}, {}, secondBlock);
  EXPECT_TRUE(numbers.stopped);
  EXPECT_EQ(numbers.recordsAnalysed, count);
  state.RTOffset = 0;
  state.RTLength = 1;
  std::int32_t stoppedAfter = 0;
  asked = 0;
  EXPECT_EQ(BuildRecordTypeTable(state, {}, secondBlock, &stoppedAfter), std::nullopt);
  EXPECT_EQ(stoppedAfter, count);
  EXPECT_EQ(state.RecordTypeTable.size(), 3u);
  EXPECT_EQ(state.CurrentRecord, 1);  // every scan returns the viewer to its record
  EXPECT_EQ(BuildRecordTypeTable(state, {}, {}, &stoppedAfter), std::nullopt);
  EXPECT_EQ(stoppedAfter, -1);
}

}  // namespace
}  // namespace tabrix
