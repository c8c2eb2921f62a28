#include "tabrix/core/record_commands.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace tabrix {

bool OpenDataFile(ViewerState& state, const std::string& path) {
  std::string reason;
  return OpenDataFile(state, path, reason);
}

bool OpenDataFile(ViewerState& state, const std::string& path, std::string& reason) {
  state.file.reset();
  state.fileOpen = false;
  state.BytesRead = 0;
  // Nothing of the file open before may be analysed or shown under the new name.
  state.FileSize = 0;
  state.RecordCount = 0;
  state.FirstRecord = 1;
  state.LastRecord = 0;
  state.CurrentRecord = 0;
  state.TypeCount = 0;
  state.FileOrigin = 0;
  reason.clear();

  std::error_code error;
  std::optional<DataFile> file = DataFile::Open(path, error);
  if (!file) {
    reason = error.message();
    return false;
  }
  const std::int64_t size = file->size(error);
  if (size < 0) {
    reason = error.message();
    return false;
  }
  if (size > std::numeric_limits<std::int32_t>::max()) {
    reason = kFileTooLargeReason;
    return false;
  }

  state.file = std::move(file);
  state.fileName = path;
  state.FileSize = static_cast<std::int32_t>(size);
  state.RecordCount = state.FileSize / state.LRECL;
  state.FirstRecord = 1;
  state.LastRecord = state.RecordCount;
  state.TypeCount = 0;
  state.RecordTypeTable.clear();
  state.FileOrigin = 0;
  state.fileOpen = true;

  state.CurrentRecord = 1;
  state.file->seek(0, SEEK_SET, error);
  const std::int32_t wanted = state.LRECL;
  std::int32_t got = 0;
  while (got < wanted) {
    const std::int64_t n = state.file->read(state.RecordBuffer.data() + got, wanted - got, error);
    if (n <= 0) break;
    got += static_cast<std::int32_t>(n);
  }
  state.BytesRead = got;
  if (state.BytesRead < state.LRECL) {
    // A file shorter than one record is shown as one record of all its bytes; an empty
    // file keeps a record length of 1 so that no division or seek ever sees 0.
    state.LRECL = std::max<std::int32_t>(1, state.BytesRead);
    state.RecordCount = state.FileSize / state.LRECL;
    state.LastRecord = state.RecordCount;
  }
  return true;
}

bool ChangeRecordLength(ViewerState& state, std::int32_t lrecl) {
  if (lrecl < 1 || lrecl > kRecordBufferSize) return false;
  state.LRECL = lrecl;
  state.RecordCount = WholeRecordsAfter(state.FileSize, state.FileOrigin, state.LRECL);
  state.FirstRecord = 1;
  state.LastRecord = state.RecordCount;
  state.RecordTypeTable.clear();
  state.TypeCount = 0;
  if (state.fileOpen) state.SeekRecord(1);
  return true;
}

GotoOutcome GotoRecord(ViewerState& state, std::int64_t number) {
  if (number > state.LastRecord) {
    MoveLast(state);
    return GotoOutcome::BeyondEnd;
  }
  if (!state.HasRecords()) return GotoOutcome::Moved;
  const auto target = static_cast<std::int32_t>(std::max<std::int64_t>(number, state.FirstRecord));
  state.SeekRecord(target);
  return GotoOutcome::Moved;
}

void SetFileOrigin(ViewerState& state) {
  if (state.SelStart < 0) return;
  // A selection kept from a longer record can lie past the file's end; the origin never
  // does, so the arithmetic stays inside 32 bits.
  const std::int64_t origin = static_cast<std::int64_t>(state.FileOrigin) +
                              static_cast<std::int64_t>(state.CurrentRecord - 1) * state.LRECL +
                              state.SelStart;
  state.FileOrigin = static_cast<std::int32_t>(std::min<std::int64_t>(origin, state.FileSize));
  state.RecordCount = WholeRecordsAfter(state.FileSize, state.FileOrigin, state.LRECL);
  state.SelStart = -1;
  state.SelLength = 0;
  state.TypeCount = 0;
  state.FirstRecord = 1;
  state.LastRecord = state.RecordCount;
  state.SeekRecord(1);
}

void ZeroFileOrigin(ViewerState& state) {
  state.FileOrigin = 0;
  state.SeekRecord(state.FirstRecord);
  state.SelStart = -1;
  state.SelLength = 0;
  state.TypeCount = 0;
  state.RecordCount = WholeRecordsAfter(state.FileSize, 0, state.LRECL);
  state.FirstRecord = 1;
  state.LastRecord = state.RecordCount;
}

void MoveFirst(ViewerState& state) {
  if (state.HasRecords() && state.CurrentRecord != state.FirstRecord)
    state.SeekRecord(state.FirstRecord);
}

void MovePrevious(ViewerState& state) {
  if (state.HasRecords() && state.CurrentRecord > state.FirstRecord) state.ReadPreviousRecord();
}

void MoveNext(ViewerState& state) {
  if (state.HasRecords() && state.CurrentRecord < state.LastRecord) state.ReadNextRecord();
}

void MoveLast(ViewerState& state) {
  if (state.HasRecords() && state.CurrentRecord != state.LastRecord)
    state.SeekRecord(state.LastRecord);
}

}  // namespace tabrix
