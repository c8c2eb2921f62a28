#pragma once
// The commands of the main window that change the record model as a whole: open a file,
// change the record length, go to a record, set and zero the file origin. They act on the
// viewer state only; the window shows the boxes and redraws after them.

#include <cstdint>
#include <string>

#include "tabrix/core/viewer_state.h"

namespace tabrix {

// Opens `path` as the data file (closing the one open before) and reads record 1. False
// when it cannot be opened: no file is open then, and `reason` says why, for the second
// line under "Error Opening File": "files of 2 GB or more cannot be opened" for a file
// whose sizes and offsets would not fit the 32-bit record arithmetic, else the system's
// reason ("No such file or directory", "Permission denied", a FIFO or folder being "not a
// regular file"). Only regular files open, and opening never blocks.
bool OpenDataFile(ViewerState& state, const std::string& path, std::string& reason);
bool OpenDataFile(ViewerState& state, const std::string& path);

inline constexpr const char* kFileTooLargeReason = "files of 2 GB or more cannot be opened";

// The new record length from the record-length dialog: counts the records again, drops
// the type table and reads record 1 when a file is open. A file origin in force stays, and
// the count is taken from the bytes after it. A length outside 1 to kRecordBufferSize (the
// most the record buffer holds) is refused: false, and nothing changes.
bool ChangeRecordLength(ViewerState& state, std::int32_t lrecl);

enum class GotoOutcome { Moved, BeyondEnd };
// Goes to record `number` of the browse range: below the range gives its first record,
// above it its last record (and BeyondEnd, for the warning).
GotoOutcome GotoRecord(ViewerState& state, std::int64_t number);

// Makes the first selected byte the start of record 1. Needs a selection.
void SetFileOrigin(ViewerState& state);
// Counts records from the start of the file again, showing the first record of the range
// that was in force, now counted from the file start.
void ZeroFileOrigin(ViewerState& state);

// The record moves of the tool bar; each does nothing when it would leave the range.
void MoveFirst(ViewerState& state);
void MovePrevious(ViewerState& state);
void MoveNext(ViewerState& state);
void MoveLast(ViewerState& state);

}  // namespace tabrix
