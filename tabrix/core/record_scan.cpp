#include "tabrix/core/record_scan.h"

#include <algorithm>
#include <limits>

#include "plat/file_io.h"

namespace tabrix {
namespace {

// A quarter of a megabyte per read: large enough that system calls cost nothing next to
// the copying, small enough that the block is still in the cache when its records are
// looked at.
constexpr std::int64_t kBlockBytes = 256 << 10;

// Reads up to `size` bytes at `offset`; an error reads as the end of the file, as it does
// for the record moves.
std::int64_t ReadAt(int fd, char* data, std::int64_t size, std::int64_t offset) {
  std::error_code ignored;
  return static_cast<std::int64_t>(
      plat::read_at(fd, data, static_cast<std::size_t>(size), offset, ignored));
}

// Whether a record passes the type filter of `state`; `filter` false: every one does.
bool Passes(const ViewerState& state, bool filter, std::string_view bytes) {
  if (!filter) return true;
  const RecordTypeTable& table = state.RecordTypeTable;
  return TypeValuePasses(table, state.TypeCount, FieldBytes(bytes, table.offset, table.length));
}

}  // namespace

ScanProgress::ScanProgress(ProgressFn report, std::int32_t first, std::int32_t last)
    : report_(std::move(report)),
      first_(first),
      span_(static_cast<std::int64_t>(last) - first),
      next_(report_ ? std::numeric_limits<std::int64_t>::min()
                    : std::numeric_limits<std::int64_t>::max()) {}

void ScanProgress::Update(std::int32_t record) {
  const std::int64_t done = static_cast<std::int64_t>(record) - first_;
  int value = 100;
  if (span_ > 0) value = static_cast<int>(std::clamp<std::int64_t>(done * 100 / span_, 0, 100));
  if (value != last_) {
    last_ = value;
    report_(value);
  }
  // The first record at which the value becomes value + 1: records below it give the same.
  if (span_ <= 0 || value >= 100) {
    next_ = std::numeric_limits<std::int64_t>::max();
  } else if (done < 0) {
    next_ = first_;
  } else {
    next_ = first_ + ((value + 1) * span_ + 99) / 100;
  }
}

std::string ScanStoppedText(std::int32_t lastRecord) {
  if (lastRecord < 1) return "Stopped by the user before the first record: nothing was scanned";
  return "Stopped by the user after record " + std::to_string(lastRecord) +
         ": only the records up to it were scanned";
}

RecordScanner::RecordScanner(const ViewerState& state, std::int32_t first, std::int32_t last,
                             Filter filter, ProgressFn progress, StopFn stop)
    : state_(state),
      first_(first),
      last_(last),
      // A table that selects every type passes every record: no test per record then.
      filter_(filter == Filter::Apply && state.TypeCount > 0 &&
              state.RecordTypeTable.AnySelected() && !state.RecordTypeTable.AllSelected()),
      progress_(std::move(progress), first, last),
      stop_(std::move(stop)) {
  const std::int32_t lrecl = std::max(1, state.LRECL);
  lrecl_ = static_cast<std::size_t>(lrecl);
  blockRecords_ = static_cast<std::int32_t>(std::max<std::int64_t>(1, kBlockBytes / lrecl));
  block_.resize(static_cast<std::size_t>(blockRecords_) * static_cast<std::size_t>(lrecl) +
                kReadSlack);
}

void RecordScanner::Fill(std::int32_t number) {
  blockFirst_ = number;
  blockBytes_ = 0;
  if (stop_ && stop_()) {
    stopped_ = true;
    blockFirst_ = 0;  // nothing was read: the block holds no record
    return;
  }
  if (!state_.file) return;
  const std::int64_t lrecl = std::max(1, state_.LRECL);
  // Only records up to RecordCount: the bytes after the last whole record belong to none.
  const std::int64_t records = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(state_.RecordCount) - number + 1, 1, blockRecords_);
  blockBytes_ = ReadAt(state_.file->fd(), block_.data(), records * lrecl,
                       state_.FileOrigin + (static_cast<std::int64_t>(number) - 1) * lrecl);
}

std::string_view RecordScanner::Record(std::int32_t number) {
  const std::int64_t lrecl = std::max(1, state_.LRECL);
  if (number < blockFirst_ || number >= blockFirst_ + blockRecords_ || blockFirst_ == 0) {
    Fill(number);
  }
  const std::int64_t start = (static_cast<std::int64_t>(number) - blockFirst_) * lrecl;
  const std::int64_t size = std::clamp<std::int64_t>(blockBytes_ - start, 0, lrecl);
  if (size == 0) return {};
  return {block_.data() + start, static_cast<std::size_t>(size)};
}

bool RecordScanner::NextRead(ScannedRecord& record) {
  fastLast_ = 0;
  if (ended_) return false;
  std::int32_t number = 0;
  if (previous_ == 0) {
    // The end is tested before anything is counted: bytes short of one whole record (an
    // empty file above all) are no record, and a scan over them hands out none.
    if (state_.RecordCount < 1) {
      ended_ = true;
      return false;
    }
    // SeekRecord: only records of the file.
    number = std::clamp(first_, 1, std::max(1, state_.RecordCount));
  } else {
    if (previous_ >= last_ || previous_ >= state_.RecordCount) {
      ended_ = true;
      return false;
    }
    number = previous_ + 1;
  }
  // ReadNextRecord's loop: skip what the filter rejects, never past the last record, and
  // stop at a short record (the end of the file).
  const auto lrecl = static_cast<std::size_t>(std::max(1, state_.LRECL));
  for (;;) {
    const std::string_view bytes = Record(number);
    if (stopped_) {
      ended_ = true;
      return false;
    }
    progress_.At(number);
    if (Passes(state_, filter_, bytes) || number >= state_.RecordCount || bytes.size() < lrecl) {
      record.number = number;
      record.bytes = bytes;
      previous_ = number;
      if (!filter_) {
        // The whole records of this block after it need nothing but handing out.
        const std::int64_t whole = blockBytes_ / static_cast<std::int64_t>(lrecl);
        fastLast_ = static_cast<std::int32_t>(
            std::min<std::int64_t>({last_, state_.RecordCount, blockFirst_ + whole - 1}));
      }
      return true;
    }
    ++number;
  }
}

BackwardRecordScanner::BackwardRecordScanner(const ViewerState& state, std::int32_t current)
    : state_(state),
      current_(current),
      filter_(state.TypeCount > 0 && state.RecordTypeTable.AnySelected() &&
              !state.RecordTypeTable.AllSelected()) {
  const std::int32_t lrecl = std::max(1, state.LRECL);
  blockRecords_ = static_cast<std::int32_t>(std::max<std::int64_t>(1, kBlockBytes / lrecl));
  block_.resize(static_cast<std::size_t>(blockRecords_) * static_cast<std::size_t>(lrecl));
}

std::string_view BackwardRecordScanner::Record(std::int32_t number) {
  const std::int64_t lrecl = std::max(1, state_.LRECL);
  if (blockFirst_ == 0 || number < blockFirst_ || number >= blockFirst_ + blockRecords_) {
    // The block ends with `number`: the walk goes down from there.
    blockFirst_ = std::max(1, number - blockRecords_ + 1);
    blockBytes_ = 0;
    if (state_.file) {
      blockBytes_ =
          ReadAt(state_.file->fd(), block_.data(),
                 (static_cast<std::int64_t>(number) - blockFirst_ + 1) * lrecl,
                 state_.FileOrigin + (static_cast<std::int64_t>(blockFirst_) - 1) * lrecl);
    }
  }
  const std::int64_t start = (static_cast<std::int64_t>(number) - blockFirst_) * lrecl;
  const std::int64_t size = std::clamp<std::int64_t>(blockBytes_ - start, 0, lrecl);
  if (size == 0) return {};
  return {block_.data() + start, static_cast<std::size_t>(size)};
}

bool BackwardRecordScanner::Next(ScannedRecord& record) {
  // ReadPreviousRecord: nothing before record 1; then back one record at a time until one
  // passes the filter or record 1 is reached.
  if (current_ <= 1 || static_cast<std::int64_t>(state_.FileOrigin) +
                               (static_cast<std::int64_t>(current_) - 2) * state_.LRECL <
                           0) {
    return false;
  }
  for (;;) {
    --current_;
    const std::string_view bytes = Record(current_);
    if (Passes(state_, filter_, bytes) || current_ <= 1) {
      record.number = current_;
      record.bytes = bytes;
      return true;
    }
  }
}

}  // namespace tabrix
