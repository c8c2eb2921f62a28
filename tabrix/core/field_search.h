#pragma once
// The four searches of the selection popup: they compare the selected field of the
// records of the browse range (type filter applied) with its value in the current record.
// Each leaves the viewer on the record it stopped on; the caller redraws it.

#include <optional>
#include <string>

#include "tabrix/core/viewer_state.h"

namespace tabrix {

// The error box text when a search ran off the range ("Reached end of records", "Reached
// beginning of file", "Reached end of file"); nothing when it stopped on a change or an
// occurrence, or when there is no selection (then nothing moved).
std::optional<std::string> ForwardUntilChange(ViewerState& state);
std::optional<std::string> BackwardUntilChange(ViewerState& state);
std::optional<std::string> FirstOccurence(ViewerState& state);
std::optional<std::string> LastOccurence(ViewerState& state);

}  // namespace tabrix
