#pragma once
// The four most recently opened data files, History1 (index 0) the most recent; an empty
// name is an unused entry.

#include <array>
#include <string>

namespace tabrix {

using History = std::array<std::string, 4>;

// An opened file enters at the top, the others moving down, unless it is already one of
// the entries: then the order stays as it is.
void RecordOpenedFile(History& history, const std::string& name);

// After entry `index` (0 to 3) was chosen from the menu and opened: it moves to the top,
// the entries above it move down one place. Returns how many leading entries changed and
// must be stored (1 to 4).
int MoveChosenEntryToTop(History& history, int index);

// The menu caption of entry `index`: "&1 name" and so on, an "&" in the name doubled so
// that it shows as itself.
std::string HistoryCaption(int index, const std::string& name);

}  // namespace tabrix
