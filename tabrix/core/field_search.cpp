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
  for (;;) {
    if (state.CurrentRecord <= state.FirstRecord) return kBeginningOfFile;
    const std::int32_t before = state.CurrentRecord;
    state.ReadPreviousRecord();
    // Record 1 reached through deselected types: nothing earlier to move to.
    if (state.CurrentRecord == before) return kBeginningOfFile;
    if (Key(state) != key) return std::nullopt;
  }
}

std::optional<std::string> LastOccurence(ViewerState& state) {
  if (state.SelStart < 0 || !state.fileOpen) return std::nullopt;
  const std::string key = Key(state);
  state.SeekRecord(state.LastRecord);
  for (;;) {
    if (Key(state) == key) return std::nullopt;
    const std::int32_t before = state.CurrentRecord;
    state.ReadPreviousRecord();
    if (state.CurrentRecord <= state.FirstRecord || state.CurrentRecord == before)
      return kBeginningOfFile;
  }
}

}  // namespace tabrix
