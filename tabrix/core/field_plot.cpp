#include "tabrix/core/field_plot.h"

#include "tabrix/core/display_text.h"

namespace tabrix {

void FieldPlotTable::Clear() {
  entries_.clear();
  index_.Clear();
  recordCounter_ = 0;
}

void FieldPlotTable::Append(std::string_view value) {
  index_.Insert(value, static_cast<int>(entries_.size()));
  entries_.push_back({std::string(value), 1});
}

std::vector<std::string> FieldPlotResults(const FieldPlotTable& table, std::int32_t offset,
                                          std::int32_t length, const DisplaySettings& display) {
  std::vector<std::string> lines{
      "Field Plot Results",
      "Field starting at " + display.OffsetLabel + " " +
          std::to_string(static_cast<std::int64_t>(offset) + display.OffsetBase) + " for " +
          std::to_string(length) + " byte(s) contained :",
      " "};
  for (const FieldPlotEntry& entry : table.entries()) {
    lines.push_back(QuoteDisplayText(entry.value, false, display.characterSet) + " occured " +
                    std::to_string(entry.count) + " times");
  }
  lines.emplace_back(" ");
  lines.push_back("Total number of records analyzed : " + std::to_string(table.RecordCounter()));
  return lines;
}

std::vector<std::string> FieldPlot(ViewerState& state, const DisplaySettings& display,
                                   const ProgressFn& progress, const StopFn& stop) {
  if (state.SelStart < 0) return {};
  const std::int32_t remembered = state.CurrentRecord;
  state.FPOffset = state.SelStart;
  state.FPLength = state.SelLength;
  FieldPlotTable table;
  RecordScanner records(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply,
                        progress, stop);
  ScannedRecord record;
  while (records.Next(record)) table.Add(FieldBytes(record.bytes, state.FPOffset, state.FPLength));
  std::vector<std::string> lines = FieldPlotResults(table, state.FPOffset, state.FPLength, display);
  if (records.Stopped()) lines.push_back(ScanStoppedText(records.LastNumber()));
  state.SeekRecord(remembered);
  return lines;
}

}  // namespace tabrix
