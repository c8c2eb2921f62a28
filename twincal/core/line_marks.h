#pragma once
// Changes within lines: in a changed block, the left and right lines are paired by
// position (the first line of each side, then the second, ...), and the characters that
// differ within a pair are marked.
//
// The lines are compared as the panes show them (tabs expanded), character by character,
// by a shortest edit script with a cost bound: when the two differ by more than
// MARK_COST_BOUND characters past their common start and end, everything between those is
// marked. The ignore options of the comparison apply: ignoring case compares letters
// without case, ignoring white space leaves spaces unmarked, ignoring its amount takes a
// run of spaces for one. Marks are computed for the rows that are painted and kept until
// the comparison, the tab size or the options change.

#include <cstdint>
#include <string_view>
#include <vector>

#include "twincal/core/display_state.h"
#include "twincal/core/file_side.h"

namespace twincal {

// Characters [first, last) of a shown text.
struct char_span {
  int32_t first = 0;
  int32_t last = 0;
  bool operator==(const char_span&) const = default;
};

struct pair_marks {
  std::vector<char_span> left;
  std::vector<char_span> right;
};

struct mark_rules {
  bool ignore_case = false;
  bool ignore_white_space = false;   // spaces never marked
  bool ignore_space_amount = false;  // a run of spaces compares equal to any other run
};

// Edits (characters inserted or deleted) past which the rest of a pair is marked whole.
inline constexpr int32_t MARK_COST_BOUND = 64;

// The marks of two shown texts.
pair_marks mark_pair(std::string_view left, std::string_view right, const mark_rules& rules);

// The rules the current options give (compare_options and Compress spaces).
mark_rules current_mark_rules();

// The marks of line `line_index` of a side, which lies in block `block`, in the characters
// of the line as expand_line shows it: none for a line without a partner on the other side
// or with the option off.
std::vector<char_span> block_line_marks(pane which, int32_t block, int32_t line_index);

// The marks of a row of a pane (describe_pane_rows), in the characters of row.text (after
// the horizontal scroll and any line number): none for a filler, a row outside a block,
// a line without a partner on the other side, or with the option off.
std::vector<char_span> pane_row_marks(pane which, const pane_row& row);

// Drops the marks kept (the lines or blocks changed).
void forget_line_marks();

}  // namespace twincal
