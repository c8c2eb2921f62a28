#pragma once
// The field plot: how often each distinct value of the selected field occurs over the
// browse range.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/distinct_index.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"

namespace tabrix {

inline constexpr std::size_t kMaxPlotValues = 256;

struct FieldPlotEntry {
  std::string value;  // raw bytes
  std::int32_t count = 0;
};

// At most 256 distinct values in order of first appearance, and the records analysed.
class FieldPlotTable {
 public:
  const std::vector<FieldPlotEntry>& entries() const { return entries_; }
  std::int32_t RecordCounter() const { return recordCounter_; }
  void Clear();
  // Counts one record's field: a known value's count + 1, a new one appended while the
  // table has room; past 256 values the record still counts as analysed.
  void Add(std::string_view value) {
    ++recordCounter_;
    const int found = index_.Find(value);
    if (found != DistinctIndex::kNone) [[likely]]
      ++entries_[static_cast<std::size_t>(found)].count;
    else if (entries_.size() < kMaxPlotValues)
      Append(value);
  }

 private:
  void Append(std::string_view value);
  std::vector<FieldPlotEntry> entries_;
  DistinctIndex index_;
  std::int32_t recordCounter_ = 0;
};

// table.Add(value).
inline void AddFieldPlotValue(FieldPlotTable& table, std::string_view value) {
  table.Add(value);
}

// The report's lines in UTF-8, from "Field Plot Results" to "Total number of records
// analyzed : N"; clearing the pane or the break lines before it are the caller's.
std::vector<std::string> FieldPlotResults(const FieldPlotTable& table, std::int32_t offset,
                                          std::int32_t length, const DisplaySettings& display);

// FieldPlot1Click's work: the plot field becomes the selection (FPOffset, FPLength), the
// browse range is counted and the viewer returns to its record. Nothing (no lines) without
// a selection. A scan that `stop` ends reports the records scanned, marked as stopped.
std::vector<std::string> FieldPlot(ViewerState& state, const DisplaySettings& display,
                                   const ProgressFn& progress, const StopFn& stop = {});

}  // namespace tabrix
