#include "tabrix/core/viewer_state.h"

#include <algorithm>
#include <cstdio>

namespace tabrix {

std::int32_t WholeRecordsAfter(std::int32_t fileSize, std::int32_t origin, std::int32_t lrecl) {
  if (lrecl < 1 || origin >= fileSize) return 0;
  return (fileSize - origin) / lrecl;
}

bool ViewerState::SeekTo(std::int64_t offset, int whence) {
  if (!file) return false;
  std::error_code error;
  return file->seek(offset, whence, error) >= 0;
}

void ViewerState::ReadRecordAtPosition() {
  BytesRead = 0;
  if (!file) return;
  // read() may return less than asked before the end; only the end of the file (or an
  // error) makes a record short.
  std::error_code error;
  while (BytesRead < LRECL) {
    const std::int64_t got = file->read(RecordBuffer.data() + BytesRead, LRECL - BytesRead, error);
    if (got <= 0) break;
    BytesRead += static_cast<std::int32_t>(got);
  }
}

void ViewerState::SeekRecord(std::int32_t recordNumber) {
  // Only records of the file: 1 to RecordCount (record 1 of a file without a whole record).
  recordNumber = std::clamp(recordNumber, 1, std::max(1, RecordCount));
  SeekTo(
      static_cast<std::int64_t>(FileOrigin) + static_cast<std::int64_t>(recordNumber - 1) * LRECL,
      SEEK_SET);
  CurrentRecord = recordNumber - 1;
  ReadNextRecord();
}

void ViewerState::ReadRecord(std::int32_t recordNumber) {
  recordNumber = std::clamp(recordNumber, 1, std::max(1, RecordCount));
  SeekTo(
      static_cast<std::int64_t>(FileOrigin) + static_cast<std::int64_t>(recordNumber - 1) * LRECL,
      SEEK_SET);
  ReadRecordAtPosition();
  CurrentRecord = recordNumber;
  UpdateProgress();
}

void ViewerState::ReadNextRecord() {
  // Past the last record there is none to read: a search started there stays put.
  if (CurrentRecord >= RecordCount && CurrentRecord >= 1) return;
  for (;;) {
    ReadRecordAtPosition();
    ++CurrentRecord;
    UpdateProgress();
    // The last record ends the walk even when the filter rejects it, and a short read is
    // the end of the file: going on would test the same stale type field for ever.
    if (RecordPassesTypeFilter() || CurrentRecord >= RecordCount || BytesRead < LRECL) return;
  }
}

void ViewerState::ReadPreviousRecord() {
  for (;;) {
    // Never before the first record: a seek to a negative offset fails and would leave
    // the position where it was, so the loop would read the same record again and again.
    const std::int64_t recordStart = static_cast<std::int64_t>(FileOrigin) +
                                     static_cast<std::int64_t>(CurrentRecord - 2) * LRECL;
    if (CurrentRecord <= 1 || recordStart < 0) return;
    SeekTo(recordStart, SEEK_SET);
    ReadRecordAtPosition();
    --CurrentRecord;
    UpdateProgress();
    if (RecordPassesTypeFilter() || CurrentRecord <= 1) return;
  }
}

bool RecordTypeTable::AnySelected() const {
  return std::any_of(entries.begin(), entries.end(),
                     [](const RecordTypeEntry& e) { return e.selected; });
}

bool RecordTypeTable::AllSelected() const {
  return std::all_of(entries.begin(), entries.end(),
                     [](const RecordTypeEntry& e) { return e.selected; });
}

bool TypeValuePasses(const RecordTypeTable& table, std::int32_t typeCount, std::string_view value) {
  if (typeCount < 1) return true;
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(typeCount), table.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (table.entries[i].value == value) return table.entries[i].selected;
  }
  return true;
}

bool ViewerState::RecordPassesTypeFilter() const {
  if (TypeCount < 1) return true;
  // With every entry deselected the filter would pass no record at all; it passes every
  // record instead, as OK does with nothing selected.
  if (!RecordTypeTable.AnySelected()) return true;
  const std::string_view value =
      FieldBytes(CurrentRecordBytes(), RecordTypeTable.offset, RecordTypeTable.length);
  return TypeValuePasses(RecordTypeTable, TypeCount, value);
}

std::string_view ViewerState::CurrentRecordBytes() const {
  const auto n = static_cast<std::size_t>(std::clamp(BytesRead, 0, kRecordBufferSize));
  return {reinterpret_cast<const char*>(RecordBuffer.data()), n};
}

std::string ViewerState::GetFieldText(std::int32_t offset, std::int32_t length) const {
  return std::string(FieldBytes(CurrentRecordBytes(), offset, length));
}

void ViewerState::UpdateProgress() const {
  if (!ProgressTarget) return;
  if (LastRecord == FirstRecord) {
    ProgressTarget(100);
    return;
  }
  const std::int64_t position = (static_cast<std::int64_t>(CurrentRecord) - FirstRecord) * 100 /
                                (static_cast<std::int64_t>(LastRecord) - FirstRecord);
  ProgressTarget(static_cast<int>(std::clamp<std::int64_t>(position, 0, 100)));
}

}  // namespace tabrix
