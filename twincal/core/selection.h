#pragma once
// Taking one side of a block. The choices live in the selected flags of the four range
// lists: a side's line range selected takes that side's lines; a side's filler range
// selected takes that side's version where it has no lines (leaving the other side's lines
// out). Blocks already decided for the other side are never overturned by the bulk
// commands.

#include <cstdint>

#include "twincal/core/file_side.h"

namespace twincal {

// A left click at window y `click_y` in pane `which`.
void select_at(pane which, int32_t click_y);

// From Left (left) and From Right (right): every block not yet decided for the other side.
void select_all_from(pane which);

// Unselect All: every flag of all four lists back to 0.
void unselect_all();

}  // namespace twincal
