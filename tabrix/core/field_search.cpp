#include "tabrix/core/field_search.h"

#include "tabrix/core/record_scan.h"

namespace tabrix {
namespace {

constexpr const char* kEndOfRecords = "Reached end of records";
constexpr const char* kEndOfFile = "Reached end of file";
constexpr const char* kBeginningOfFile = "Reached beginning of file";

std::string Key(const ViewerState& state) {
  return state.GetFieldText(state.SelStart, state.SelLength);
}

std::string_view Field(const ViewerState& state, std::string_view record) {
  return FieldBytes(record, state.SelStart, state.SelLength);
}

// Walks forward as ReadNextRecord does from the record before `from` (or as SeekRecord(from)
// does), until `stop` says so for a record; leaves the viewer on that record. False when
// the walk reached the last record of the file first: a further ReadNextRecord stays there.
template <typename Stop>
bool WalkForward(ViewerState& state, std::int32_t from, Stop stop) {
  RecordScanner records(state, from, state.RecordCount, RecordScanner::Filter::Apply);
  ScannedRecord record;
  std::int32_t reached = state.CurrentRecord;
  bool stopped = false;
  while (!stopped && records.Next(record)) {
    reached = record.number;
    stopped = stop(record);
  }
  state.SeekRecord(reached);
  return stopped;
}

}  // namespace

std::optional<std::string> ForwardUntilChange(ViewerState& state) {
  if (state.SelStart < 0 || !state.fileOpen) return std::nullopt;
  const std::string key = Key(state);
  std::optional<std::string> message;
  // The walk starts with the record after the current one; past the last record of the
  // file the record moves stay where they are.
  const bool stopped =
      WalkForward(state, state.CurrentRecord + 1, [&](const ScannedRecord& record) {
        if (record.number >= state.LastRecord) {
          message = kEndOfRecords;
          return true;
        }
        return Field(state, record.bytes) != key;
      });
  if (!stopped) message = kEndOfRecords;
  return message;
}

std::optional<std::string> FirstOccurence(ViewerState& state) {
  if (state.SelStart < 0 || !state.fileOpen) return std::nullopt;
  const std::string key = Key(state);
  std::optional<std::string> message;
  bool first = true;
  const bool stopped = WalkForward(state, state.FirstRecord, [&](const ScannedRecord& record) {
    // The first record is compared; after each later move the end of the range is tested
    // before the comparison, so the last record of the range never is.
    if (!first && record.number >= state.LastRecord) {
      message = kEndOfFile;
      return true;
    }
    first = false;
    return Field(state, record.bytes) == key;
  });
  if (!stopped) message = kEndOfFile;
  return message;
}

std::optional<std::string> BackwardUntilChange(ViewerState& state) {
  if (state.SelStart < 0 || !state.fileOpen) return std::nullopt;
  const std::string key = Key(state);
  BackwardRecordScanner records(state, state.CurrentRecord);
  ScannedRecord record;
  std::int32_t current = state.CurrentRecord;
  std::optional<std::string> message;
  for (;;) {
    if (current <= state.FirstRecord) {
      message = kBeginningOfFile;
      break;
    }
    // On record 1 the record moves stay where they are.
    if (!records.Next(record)) {
      message = kBeginningOfFile;
      break;
    }
    current = record.number;
    if (Field(state, record.bytes) != key) break;
  }
  if (current != state.CurrentRecord) state.ReadRecord(current);
  return message;
}

std::optional<std::string> LastOccurence(ViewerState& state) {
  if (state.SelStart < 0 || !state.fileOpen) return std::nullopt;
  const std::string key = Key(state);
  state.SeekRecord(state.LastRecord);
  if (Key(state) == key) return std::nullopt;
  BackwardRecordScanner records(state, state.CurrentRecord);
  ScannedRecord record;
  std::int32_t current = state.CurrentRecord;
  std::optional<std::string> message;
  for (;;) {
    if (!records.Next(record)) {
      message = kBeginningOfFile;
      break;
    }
    current = record.number;
    if (current <= state.FirstRecord) {
      message = kBeginningOfFile;
      break;
    }
    if (Field(state, record.bytes) == key) break;
  }
  if (current != state.CurrentRecord) state.ReadRecord(current);
  return message;
}

}  // namespace tabrix
