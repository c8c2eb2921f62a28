#pragma once
// Walking many records for an analysis. The record moves read one record per system
// call; a scan over a large file reads it in large blocks instead and hands the records
// out one by one under the same rules the moves apply: the type filter skips records
// exactly as ReadNextRecord does, a record is cut where the file ends, and the walk never
// leaves records 1 to RecordCount. What an analysis sees, record for record, is what
// SeekRecord and ReadNextRecord would have put into RecordBuffer.
//
// A scan reads through its own positioned reads; the viewer's file position and current
// record stay as they were, and each analysis ends with the SeekRecord the record moves
// would have ended with.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/viewer_state.h"

namespace tabrix {

// Progress of long work, 0 to 100; called only when the value changes.
using ProgressFn = std::function<void(int)>;
// Asked before each block of records is read: true stops the scan there. Blocks are a
// quarter of a megabyte, so a stop is seen within milliseconds even on a slow disk.
using StopFn = std::function<bool()>;

// The line that marks the results of a stopped scan: "Stopped by the user after record N:
// only the records up to it were scanned" (N the last record scanned, 0 for none).
std::string ScanStoppedText(std::int32_t lastRecord);

// Turns record positions of one scan into progress values: computed in 64 bits over the
// scan's own range, clamped to 0 to 100, and passed on only when the value changes.
class ScanProgress {
 public:
  ScanProgress(ProgressFn report, std::int32_t first, std::int32_t last);
  void At(std::int32_t record) {
    if (record >= next_) [[unlikely]]
      Update(record);
  }
  // The first record for which At reports anything (or may: the end of the range).
  std::int64_t NextChange() const { return next_; }

 private:
  void Update(std::int32_t record);

  ProgressFn report_;
  std::int64_t first_;
  std::int64_t span_;
  std::int64_t next_;  // the first record whose value differs from the last one reported
  int last_ = -1;
};

struct ScannedRecord {
  std::int32_t number = 0;
  std::string_view bytes;  // the record's bytes, fewer than LRECL where the file ends
};

// Records one after another: `count` of `size` bytes each, back to back from `bytes`, the
// first numbered `first`.
struct ScannedRun {
  std::int32_t first = 0;
  std::int32_t count = 0;
  const char* bytes = nullptr;
  std::size_t size = 0;  // fewer than LRECL only for a single record where the file ends
};

class RecordScanner {
 public:
  enum class Filter { Apply, Off };

  // Every record handed out is followed by at least this many readable bytes, of no
  // meaning: a writer may load whole words that reach past a field at a record's end.
  static constexpr std::size_t kReadSlack = 16;

  // The records SeekRecord(first) and then ReadNextRecord reach while the current record
  // is below `last`; with Filter::Off every record of first..last in turn. None at all
  // when the file holds no whole record (RecordCount 0).
  RecordScanner(const ViewerState& state, std::int32_t first, std::int32_t last, Filter filter,
                ProgressFn progress = {}, StopFn stop = {});

  // Whether `stop` ended the walk, and the last record handed out (0 before the first).
  bool Stopped() const { return stopped_; }
  std::int32_t LastNumber() const { return previous_; }

  // The next record, or false when the walk has ended. `record.bytes` stays valid until
  // the next call.
  bool Next(ScannedRecord& record) {
    // Most records are whole, already read, and need no filter test.
    if (previous_ < fastLast_) [[likely]] {
      ++previous_;
      record.number = previous_;
      record.bytes = {block_.data() + static_cast<std::size_t>(previous_ - blockFirst_) * lrecl_,
                      lrecl_};
      progress_.At(previous_);
      return true;
    }
    return NextRead(record);
  }

  // The records Next would hand out next, as many at once as lie whole in the block
  // (under a type filter that rejects some, one at a time), with the same progress
  // reported; false when the walk has ended. The run stays valid until the next call.
  bool NextRun(ScannedRun& run) {
    ScannedRecord record;
    if (!Next(record)) return false;
    run.first = record.number;
    run.bytes = record.bytes.data();
    run.size = record.bytes.size();
    run.count = 1;
    if (previous_ < fastLast_) {
      // Up to the record before the one that changes the progress value: Next's progress
      // reports for the records in between would report nothing.
      const auto last =
          static_cast<std::int32_t>(std::min<std::int64_t>(fastLast_, progress_.NextChange() - 1));
      if (last > previous_) {
        run.count += last - previous_;
        previous_ = last;
      }
    }
    return true;
  }

 private:
  bool NextRead(ScannedRecord& record);
  std::string_view Record(std::int32_t number);
  void Fill(std::int32_t number);

  const ViewerState& state_;
  std::int32_t first_;
  std::int32_t last_;
  bool filter_;
  ScanProgress progress_;
  StopFn stop_;
  std::int32_t previous_ = 0;  // the record handed out last, 0 before the first
  bool ended_ = false;
  bool stopped_ = false;
  std::size_t lrecl_ = 1;
  // Records up to this one can be handed out straight from the block (0: none).
  std::int32_t fastLast_ = 0;

  std::vector<char> block_;
  std::int32_t blockFirst_ = 0;    // record number of the block's first record
  std::int32_t blockRecords_ = 0;  // records the block has room for
  std::int64_t blockBytes_ = 0;    // bytes the read returned
};

// The records ReadPreviousRecord reaches, one call after another, starting from record
// `current`: each step goes back one record and on while the filter rejects it, never
// before record 1. Read in large blocks from the end down.
class BackwardRecordScanner {
 public:
  BackwardRecordScanner(const ViewerState& state, std::int32_t current);

  // The record the next ReadPreviousRecord would stop on; false when it would not move
  // (on record 1).
  bool Next(ScannedRecord& record);

 private:
  std::string_view Record(std::int32_t number);

  const ViewerState& state_;
  std::int32_t current_;
  bool filter_;
  std::vector<char> block_;
  std::int32_t blockFirst_ = 0;
  std::int32_t blockRecords_ = 0;
  std::int64_t blockBytes_ = 0;
};

}  // namespace tabrix
