#include "twincal/core/file_side.h"

#include "twincal/core/line_marks.h"

namespace twincal {

file_side left_side;
file_side right_side;
int32_t not_compared = 1;
bool compress_spaces = false;
comparison_options compare_options;

file_side& side_of(pane which) {
  return which == pane::left ? left_side : right_side;
}

file_side& other_side_of(pane which) {
  return side_of(other_pane(which));
}

pane other_pane(pane which) {
  return which == pane::left ? pane::right : pane::left;
}

void clear_blocks() {
  for (file_side* side : {&left_side, &right_side}) {
    side->line_ranges.reset();
    side->filler_ranges.reset();
  }
  forget_line_marks();
}

void reset_sides() {
  left_side = file_side{};
  right_side = file_side{};
  not_compared = 1;
  compress_spaces = false;
  compare_options = comparison_options{};
}

bool sides_have_blocks() {
  return left_side.line_ranges.has_value() && right_side.line_ranges.has_value();
}

}  // namespace twincal
