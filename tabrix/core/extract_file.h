#pragma once
// The extract file: a comma-separated text with a header line of quoted field names, then
// one line per record of the browse range (type filter applied). Text fields are their
// bytes through the character set in single quotes, numeric fields their decoded value
// with "." as the decimal separator. The text is UTF-8: each byte of a text field is
// written as the character the character pane shows for it, and the names as the
// characters the field list shows. Lines end in LF.

#include <filesystem>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_list.h"
#include "tabrix/core/record_scan.h"
#include "tabrix/core/viewer_state.h"

namespace tabrix {

// "'NAME','AMOUNT'" (no line end).
std::string ExtractHeaderLine(const ExtractFieldList& list);

// One record's line (no line end). A numeric field writes its value whether or not it is
// valid: an invalid one writes the digits that were accepted, without decimal places
// applied (12 34 5A with 2 places is 12345.00). Written by the general rule, field by
// field; the file's writer takes faster ways to the same bytes.
std::string ExtractRecordLine(const ExtractFieldList& list, std::string_view record,
                              CharacterSet set);

// Whether the extract's writer may look text bytes up with the processor's byte permutes
// where it has them (true unless set otherwise); with false it takes the word-at-a-time
// way everywhere. For the tests that hold both ways to ExtractRecordLine.
void AllowExtractVectorPath(bool allow);

// cmdExtractClick's work after the save dialog: writes `path` through a replacement file
// and returns the viewer to its record. A failure (a full disk, a folder that cannot be
// written) leaves an earlier file of that name as it was and throws EInOutError with the
// system's reason; a destination that is the open data file itself is refused. A scan that
// `stop` ends writes nothing: no file, or the earlier one as it was; false then.
bool WriteExtractFile(ViewerState& state, const ExtractFieldList& list,
                      const std::filesystem::path& path, CharacterSet set,
                      const ProgressFn& progress, const StopFn& stop = {});

}  // namespace tabrix
