#pragma once
// The one viewer state of the program: the open data file, record length, origin, browse
// range, the current record and its bytes, the type filter and the selection. Every form
// reads and changes this one object; the record moves below are the only way records are
// read.
//
// Record N (1-based) starts at file offset FileOrigin + (N - 1) * LRECL. Sizes, offsets
// and record numbers are 32-bit, as the stored settings and field lists hold them; files of
// 2 GiB or more are refused at open.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/data_file.h"

namespace tabrix {

inline constexpr std::int32_t kRecordBufferSize = 32768;
inline constexpr std::int32_t kDefaultLRECL = 1024;

// One distinct value of the record-type field.
struct RecordTypeEntry {
  std::string value;  // raw bytes, compared byte for byte
  std::int32_t count = 0;
  std::int32_t firstRecord = 0;
  std::int32_t lastRecord = 0;
  bool selected = true;
};

inline constexpr std::size_t kMaxRecordTypes = 256;

// The distinct values of the record-type field, in order of first appearance, with the
// field they were taken from: the filter tests that field, not whatever offset and length
// were typed into the dialog since, so a new offset can never make it read elsewhere.
struct RecordTypeTable {
  std::int32_t offset = 0;
  std::int32_t length = 1;
  std::vector<RecordTypeEntry> entries;

  void clear() { entries.clear(); }
  bool empty() const { return entries.empty(); }
  std::size_t size() const { return entries.size(); }
  // True when at least one entry is selected; with none the filter lets every record pass.
  bool AnySelected() const;
  // True when every entry is selected: the filter then lets every record pass as well,
  // since a value in no entry passes too.
  bool AllSelected() const;
};

struct ViewerState {
  std::string fileName;
  std::optional<DataFile> file;
  bool fileOpen = false;
  std::int32_t FileSize = 0;
  std::int32_t LRECL = kDefaultLRECL;
  std::int32_t FileOrigin = 0;
  std::int32_t RecordCount = 0;
  std::int32_t FirstRecord = 1;
  std::int32_t LastRecord = 0;
  std::int32_t CurrentRecord = 0;
  std::array<std::uint8_t, kRecordBufferSize> RecordBuffer{};
  std::int32_t BytesRead = 0;
  // Where record reads report their progress (0 to 100); empty for none.
  std::function<void(int)> ProgressTarget;

  // Type filter; TypeCount = 0 switches it off.
  // RTOffset and RTLength are the field as last typed or stored; the table keeps its own.
  std::int32_t RTOffset = 0;
  std::int32_t RTLength = 1;
  tabrix::RecordTypeTable RecordTypeTable;
  std::int32_t TypeCount = 0;

  // The field of the field plot, read at start from the settings.
  std::int32_t FPOffset = 0;
  std::int32_t FPLength = 1;

  // Selection: 0-based offset in the record, -1 for none.
  std::int32_t SelStart = -1;
  std::int32_t SelLength = 0;

  // The primitive record moves. They never step outside records 1 to RecordCount: Next on
  // the last record, or a filter that rejects every later record, stops on the last one.
  void SeekRecord(std::int32_t recordNumber);
  void ReadNextRecord();
  void ReadPreviousRecord();
  bool RecordPassesTypeFilter() const;
  // Makes record N (1 to RecordCount) the current one as a record move that stopped there
  // would, without the type filter: where a backward walk ended on record 1.
  void ReadRecord(std::int32_t recordNumber);
  // The `length` bytes of the current record from `offset` on, cut at the record's end
  // (BytesRead): bytes of an earlier, longer record left in the buffer are not part of it.
  // A negative offset or length gives the empty string.
  std::string GetFieldText(std::int32_t offset, std::int32_t length) const;
  void UpdateProgress() const;

  // The current record's bytes (BytesRead of them).
  std::string_view CurrentRecordBytes() const;

  // True when the browse range holds at least one record.
  bool HasRecords() const { return fileOpen && LastRecord >= FirstRecord; }

 private:
  void ReadRecordAtPosition();
  bool SeekTo(std::int64_t offset, int whence);
};

// Whether a record whose type field holds `value` passes the entries of `table` (the first
// `typeCount` of them): false only for the value of a deselected entry. The block scans use
// it; that a table with nothing selected passes every record is checked by the caller.
bool TypeValuePasses(const RecordTypeTable& table, std::int32_t typeCount, std::string_view value);

// The bytes of `record` from `offset` on, at most `length` of them, cut at its end. Inline:
// the scans call it for every record.
inline std::string_view FieldBytes(std::string_view record, std::int32_t offset,
                                   std::int32_t length) {
  if (offset < 0 || length <= 0 || static_cast<std::size_t>(offset) >= record.size()) return {};
  return record.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// (FileSize - FileOrigin) div LRECL, never negative.
std::int32_t WholeRecordsAfter(std::int32_t fileSize, std::int32_t origin, std::int32_t lrecl);

}  // namespace tabrix
