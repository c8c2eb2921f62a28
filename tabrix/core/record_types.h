#pragma once
// The Record Types dialog's work: the table of distinct record-type values over the whole
// file, the lines of its list, and the browse range the selection gives.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"

namespace tabrix {

// The error box text when the type field does not fit the record length, first failing
// test first: an offset past the record, a field past its end, a length below 1 (also a
// stored "RTLength" read as negative), a negative offset. Nothing when it fits.
std::optional<std::string> CheckRecordTypeField(std::int32_t offset, std::int32_t length,
                                                std::int32_t lrecl);

// Builds the table from RTOffset and RTLength over every record of the file (the filter is
// off while it runs), after CheckRecordTypeField passed; TypeCount becomes the number of
// entries, all selected, and the viewer returns to the record it was on. The browse range
// is not changed. Returns the error text instead, building nothing, when the field does
// not fit. A scan that `stop` ends keeps the types of the records scanned, and
// `stoppedAfter` (when given) gets the last of them; it is -1 for a whole scan.
std::optional<std::string> BuildRecordTypeTable(ViewerState& state, const ProgressFn& progress,
                                                const StopFn& stop = {},
                                                std::int32_t* stoppedAfter = nullptr);

// One list line per entry in UTF-8: "'" + text + "' occured " + count + " times", the
// value shown through the character set (QuoteDisplayText).
std::vector<std::string> RecordTypeListLines(const RecordTypeTable& table, CharacterSet set);

// A click in the list: `selected[i]` for entry i. The browse range becomes the first record
// of the first selected entry to the largest last record of the selected ones (the whole
// file with none), and the viewer moves into it when it was outside.
void ApplyRecordTypeSelection(ViewerState& state, const std::vector<bool>& selected);

// OK: with no entry selected (or no table) the table and the filter go and the range is the
// whole file. True when the list is to be emptied. Storing the field boxes is the caller's.
bool RecordTypesOK(ViewerState& state);

}  // namespace tabrix
