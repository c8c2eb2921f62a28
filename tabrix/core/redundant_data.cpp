#include "tabrix/core/redundant_data.h"

#include <algorithm>

#include "tabrix/core/code_page_text.h"
#include "tabrix/core/display_text.h"
#include "tabrix/core/number_format.h"

namespace tabrix {

RedundantDataScan RedundantDataAnalysis(ViewerState& state, const ProgressFn& progress,
                                        const StopFn& stop) {
  RedundantDataScan scan;
  const std::int32_t remembered = state.CurrentRecord;
  const auto lrecl = static_cast<std::size_t>(std::clamp(state.LRECL, 1, kRecordBufferSize));
  // One byte per position while scanning: the loop below then compiles to wide compares.
  std::vector<unsigned char> changed(lrecl, 0);
  RecordScanner records(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply,
                        progress, stop);
  ScannedRecord record;
  while (records.Next(record)) {
    const std::string_view bytes = record.bytes;
    if (scan.recordsAnalysed++ == 0) {
      scan.reference.assign(bytes);
      // Positions the first record does not reach hold nothing constant.
      std::fill(changed.begin() + static_cast<std::ptrdiff_t>(bytes.size()), changed.end(), 1);
      continue;
    }
    const std::size_t n = std::min(bytes.size(), scan.reference.size());
    const char* ref = scan.reference.data();
    const char* data = bytes.data();
    unsigned char* flags = changed.data();
    for (std::size_t k = 0; k < n; ++k) flags[k] |= static_cast<unsigned char>(data[k] != ref[k]);
    std::fill(changed.begin() + static_cast<std::ptrdiff_t>(n), changed.end(), 1);
  }
  scan.stopped = records.Stopped();
  scan.lastRecord = records.LastNumber();
  // With no record at all no position holds anything constant: the report's total is 0.
  if (scan.recordsAnalysed == 0) std::fill(changed.begin(), changed.end(), 1);
  scan.reference.resize(lrecl, '\0');
  scan.changed.assign(changed.begin(), changed.end());
  state.SeekRecord(remembered);
  return scan;
}

std::vector<std::string> RedundantDataResults(const RedundantDataScan& scan,
                                              const std::string& fileName,
                                              const DisplaySettings& display) {
  std::vector<std::string> lines{
      "Results from redundant data analysis :", "Data File : " + ReportFileName(fileName), " "};
  std::int64_t redundant = 0;
  std::int64_t runStart = -1;
  std::int64_t runEnd = -1;
  std::string runText;
  auto runLine = [&](const std::string& prefix) {
    return prefix + FormatInteger(runStart + display.OffsetBase, 5) + " for " +
           FormatInteger(runEnd - runStart + 1, 5) + " bytes always contains " +
           QuoteDisplayText(runText, true, display.characterSet);
  };
  for (std::size_t k = 0; k < scan.changed.size(); ++k) {
    if (!scan.changed[k]) {
      if (runStart < 0) runStart = static_cast<std::int64_t>(k);
      runEnd = static_cast<std::int64_t>(k);
      ++redundant;
      runText += scan.reference[k];
    } else if (runStart >= 0) {
      lines.push_back(runLine("String at " + display.OffsetLabel + " "));
      runStart = -1;
      runText.clear();
    }
  }
  // The run that reaches the record's end is written without the two spaces.
  if (runStart >= 0) lines.push_back(runLine("String at" + display.OffsetLabel));
  lines.emplace_back(" ");
  lines.push_back("Total number of redundant bytes : " + FormatInteger(redundant, 5));
  if (scan.stopped) lines.push_back(ScanStoppedText(scan.lastRecord));
  return lines;
}

std::vector<std::string> RunRedundantDataAnalysis(ViewerState& state,
                                                  const DisplaySettings& display,
                                                  const ProgressFn& progress, const StopFn& stop) {
  return RedundantDataResults(RedundantDataAnalysis(state, progress, stop), state.fileName,
                              display);
}

}  // namespace tabrix
