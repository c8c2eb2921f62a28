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
  SeekTo(
      static_cast<std::int64_t>(FileOrigin) + static_cast<std::int64_t>(recordNumber - 1) * LRECL,
      SEEK_SET);
  CurrentRecord = recordNumber - 1;
  ReadNextRecord();
}

void ViewerState::ReadNextRecord() {
  for (;;) {
    ReadRecordAtPosition();
    ++CurrentRecord;
    UpdateProgress();
    // A short read is the end of the file: no later record can pass, and going on would
    // test the same stale type field for ever.
    if (RecordPassesTypeFilter() || BytesRead < LRECL) return;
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

bool ViewerState::RecordPassesTypeFilter() const {
  if (TypeCount < 1) return true;
  const std::string value =
      GetFieldText(static_cast<std::uint16_t>(RTOffset), static_cast<std::uint16_t>(RTLength));
  const auto count =
      std::min<std::size_t>(static_cast<std::size_t>(TypeCount), RecordTypeTable.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (RecordTypeTable[i].value == value) return RecordTypeTable[i].selected;
  }
  return true;
}

std::string ViewerState::GetFieldText(std::uint16_t offset, std::uint16_t length) const {
  // 16-bit offset and length can reach past the 32 KiB buffer; what lies beyond it is not
  // part of any record.
  if (offset >= kRecordBufferSize) return {};
  const std::size_t n = std::min<std::size_t>(length, kRecordBufferSize - offset);
  return std::string(reinterpret_cast<const char*>(RecordBuffer.data()) + offset, n);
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
