#pragma once
// The pass after a comparison made with white space ignored: lines the engine took as equal
// can be blank on one side and not on the other, or the equal runs can differ in length.
// One-line blocks are inserted so that the panes stay aligned.

#include <string_view>

#include "twincal/core/file_side.h"

namespace twincal {

// Blank: empty, or made only of the characters the engine's -w ignores (backspace, tab,
// LF, vertical tab, form feed, CR, space and the no-break space 0xA0), so that the pass and
// the engine agree on which lines are equal.
bool is_blank_line(std::string_view line);

// Works on the two sides' lines and lists. Does nothing when the sides hold no lists; every
// region end is kept within the side's line_count - 1.
void align_blank_lines(file_side& left, file_side& right);

// The same on the program's two sides.
void align_blank_lines();

}  // namespace twincal
