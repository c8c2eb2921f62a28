#pragma once
// The redundant data analysis: the byte positions whose content is the same in every
// record of the browse range that passes the type filter, reported as runs.

#include <cstdint>
#include <string>
#include <vector>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"

namespace tabrix {

struct RedundantDataScan {
  std::string reference;      // the first analysed record, LRECL bytes
  std::vector<bool> changed;  // per position: some later record differs there
  std::int32_t recordsAnalysed = 0;
  bool stopped = false;         // the user stopped the scan
  std::int32_t lastRecord = 0;  // the last record scanned
};

// Walks the browse range and returns the viewer to the record it was on. A position that
// a record does not reach (the file ended inside it) counts as changed.
RedundantDataScan RedundantDataAnalysis(ViewerState& state, const ProgressFn& progress,
                                        const StopFn& stop = {});

// The report's lines, from "Results from redundant data analysis :" to "Total number of
// redundant bytes : ..." in UTF-8; clearing the pane or the break lines before it are the
// caller's. `fileName` is the name's bytes in the file system (ReportFileName shows it).
std::vector<std::string> RedundantDataResults(const RedundantDataScan& scan,
                                              const std::string& fileName,
                                              const DisplaySettings& display);

// Both of the above: cmdAnalyzeClick's work.
std::vector<std::string> RunRedundantDataAnalysis(ViewerState& state,
                                                  const DisplaySettings& display,
                                                  const ProgressFn& progress,
                                                  const StopFn& stop = {});

}  // namespace tabrix
