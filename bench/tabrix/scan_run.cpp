// tabrix_scan_run FILE ANALYSIS [OUTPUT]: opens FILE at record length 100 and runs one
// analysis over every record as the menus do, then exits. ANALYSIS is record-types (type
// byte 0), redundant, redundant-types (redundant data under a type table that selects
// every type), field-plot and numeric-plot (the packed field at 10, 5 bytes, 2 places) or
// extract (a text field and two numeric ones into OUTPUT). Prints the number of report
// lines, so that nothing of the work can be left out.
#include <cstdio>
#include <string>
#include <vector>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/field_plot.h"
#include "tabrix/core/numeric_plot.h"
#include "tabrix/core/record_commands.h"
#include "tabrix/core/record_types.h"
#include "tabrix/core/redundant_data.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tabrix_scan_run FILE ANALYSIS [OUTPUT]\n");
    return 2;
  }
  tabrix::ViewerState state;
  state.LRECL = 100;
  std::string reason;
  if (!tabrix::OpenDataFile(state, argv[1], reason)) {
    std::fprintf(stderr, "tabrix_scan_run: %s: %s\n", argv[1], reason.c_str());
    return 1;
  }
  tabrix::DisplaySettings display;
  display.characterSet = tabrix::CharacterSet::EBCDIC;
  int progressCalls = 0;
  const tabrix::ProgressFn progress = [&](int) { ++progressCalls; };
  const std::string analysis = argv[2];
  std::size_t lines = 0;
  state.SelStart = 10;
  state.SelLength = 5;
  if (analysis == "record-types") {
    state.RTOffset = 0;
    state.RTLength = 1;
    if (tabrix::BuildRecordTypeTable(state, progress)) return 1;
    lines = tabrix::RecordTypeListLines(state.RecordTypeTable, display.characterSet).size();
  } else if (analysis == "redundant") {
    lines = tabrix::RunRedundantDataAnalysis(state, display, progress).size();
  } else if (analysis == "redundant-types") {
    // The type table of the generator's twenty kinds, every one selected, as Record Types
    // leaves it after Build List: browsing and the scans then see every record.
    state.RecordTypeTable.offset = 0;
    state.RecordTypeTable.length = 1;
    for (int kind = 0; kind < 20; ++kind) {
      const int byte = kind < 9 ? 0xC1 + kind : kind < 18 ? 0xD1 + kind - 9 : 0xF0 + kind - 18;
      state.RecordTypeTable.entries.push_back(
          {std::string(1, static_cast<char>(byte)), 1, 1, state.RecordCount, true});
    }
    state.TypeCount = 20;
    lines = tabrix::RunRedundantDataAnalysis(state, display, progress).size();
  } else if (analysis == "field-plot") {
    lines = tabrix::FieldPlot(state, display, progress).size();
  } else if (analysis == "numeric-plot") {
    const tabrix::NumericPlotOptions options{'P', 2, true, true, true};
    lines = tabrix::NumericPlot(state, options, display, {",", "."}, progress).size();
  } else if (analysis == "extract" && argc == 4) {
    tabrix::ExtractFieldList list;
    list.Add({"NAME", 15, 20, 'T', 'B', 0});
    list.Add({"AMOUNT", 10, 5, 'N', 'P', 2});
    list.Add({"NUMBER", 1, 9, 'N', 'Z', 0});
    tabrix::WriteExtractFile(state, list, argv[3], display.characterSet, progress);
    lines = 1;
  } else {
    std::fprintf(stderr, "tabrix_scan_run: unknown analysis %s\n", argv[2]);
    return 2;
  }
  std::printf("%zu lines, %d progress steps\n", lines, progressCalls);
  return 0;
}
