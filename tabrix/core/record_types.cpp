#include "tabrix/core/record_types.h"

#include <algorithm>

#include "tabrix/core/display_text.h"
#include "tabrix/core/distinct_index.h"

namespace tabrix {

std::optional<std::string> CheckRecordTypeField(std::int32_t offset, std::int32_t length,
                                                std::int32_t lrecl) {
  // In 64 bits: a stored offset near 2^31 plus a length must not wrap round.
  const std::int64_t end = static_cast<std::int64_t>(offset) + length;
  if (offset > static_cast<std::int64_t>(lrecl) - 1)
    return "The offset you have specified is greater than the current record length";
  if (end > lrecl) return "Field position exceeds the end of the current record";
  if (length < 1) return "The field length must be greater than zero";
  if (offset < 0) return "The offset you have specified is before the start of the record";
  return std::nullopt;
}

std::optional<std::string> BuildRecordTypeTable(ViewerState& state, const ProgressFn& progress,
                                                const StopFn& stop, std::int32_t* stoppedAfter) {
  if (stoppedAfter != nullptr) *stoppedAfter = -1;
  if (auto error = CheckRecordTypeField(state.RTOffset, state.RTLength, state.LRECL)) return error;
  const std::int32_t remembered = state.CurrentRecord;
  state.TypeCount = 0;
  RecordTypeTable table;
  table.offset = state.RTOffset;
  table.length = state.RTLength;
  if (state.RecordCount >= 1) {
    DistinctIndex index;
    RecordScanner scan(state, 1, state.RecordCount, RecordScanner::Filter::Off, progress, stop);
    ScannedRecord record;
    while (scan.Next(record)) {
      const std::string_view value = FieldBytes(record.bytes, table.offset, table.length);
      const int found = index.Find(value);
      if (found != DistinctIndex::kNone) {
        RecordTypeEntry& entry = table.entries[static_cast<std::size_t>(found)];
        ++entry.count;
        entry.lastRecord = record.number;
      } else if (table.entries.size() < kMaxRecordTypes) {
        index.Insert(value, static_cast<int>(table.entries.size()));
        table.entries.push_back({std::string(value), 1, record.number, record.number, true});
      }
    }
    if (scan.Stopped() && stoppedAfter != nullptr) *stoppedAfter = scan.LastNumber();
  }
  state.RecordTypeTable = std::move(table);
  state.TypeCount = static_cast<std::int32_t>(state.RecordTypeTable.size());
  state.SeekRecord(remembered);
  return std::nullopt;
}

std::vector<std::string> RecordTypeListLines(const RecordTypeTable& table, CharacterSet set) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const RecordTypeEntry& entry : table.entries) {
    lines.push_back(QuoteDisplayText(entry.value, false, set) + " occured " +
                    std::to_string(entry.count) + " times");
  }
  return lines;
}

void ApplyRecordTypeSelection(ViewerState& state, const std::vector<bool>& selected) {
  auto& entries = state.RecordTypeTable.entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i].selected = i < selected.size() && selected[i];
  bool any = false;
  std::int32_t first = 1;
  std::int32_t last = 0;
  for (const RecordTypeEntry& entry : entries) {
    if (!entry.selected) continue;
    if (!any) first = entry.firstRecord;
    last = std::max(last, entry.lastRecord);
    any = true;
  }
  if (!any) {
    first = 1;
    last = state.RecordCount;
  }
  state.FirstRecord = first;
  state.LastRecord = last;
  if (!state.fileOpen) return;
  if (state.CurrentRecord < state.FirstRecord)
    state.SeekRecord(state.FirstRecord);
  else if (state.CurrentRecord > state.LastRecord)
    state.SeekRecord(state.LastRecord);
}

bool RecordTypesOK(ViewerState& state) {
  if (state.TypeCount > 0 && state.RecordTypeTable.AnySelected()) return false;
  state.TypeCount = 0;
  state.RecordTypeTable.clear();
  state.FirstRecord = 1;
  state.LastRecord = state.RecordCount;
  return true;
}

}  // namespace tabrix
