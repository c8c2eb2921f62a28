#include "twincal/core/selection.h"

#include "twincal/core/display_state.h"

namespace twincal {
namespace {

bool sides_have_all_lists() {
  return left_side.line_ranges && left_side.filler_ranges && right_side.line_ranges &&
         right_side.filler_ranges;
}

}  // namespace

void select_at(pane which, int32_t click_y) {
  if (!sides_have_all_lists() || row_height <= 0 || click_y < 0) return;
  file_side& x = side_of(which);
  file_side& y = other_side_of(which);
  const int32_t row = top_row + click_y / row_height;
  const int32_t line = row_to_line(row, x.filler_ranges);
  if (line == FILLER_ROW) {
    const int32_t b = block_of_row(x, row, true);
    if (b == NO_BLOCK) return;
    const auto i = static_cast<std::size_t>(b);
    (*x.filler_ranges)[i].selected = 1;
    (*y.filler_ranges)[i].selected = 0;
    if (!is_range_none((*y.line_ranges)[i])) (*y.line_ranges)[i].selected = 0;
  } else {
    if (line < 0 || line >= x.line_count) return;
    const int32_t b = block_of_row(x, line, false);
    if (b == NO_BLOCK) return;
    const auto i = static_cast<std::size_t>(b);
    (*x.line_ranges)[i].selected = 1;
    (*y.line_ranges)[i].selected = 0;
    if (!is_range_none((*y.filler_ranges)[i])) (*y.filler_ranges)[i].selected = 0;
  }
  host().repaint_panes();
}

void select_all_from(pane which) {
  if (!sides_have_all_lists()) return;
  range_list& x_lines = *side_of(which).line_ranges;
  range_list& x_fillers = *side_of(which).filler_ranges;
  const range_list& y_lines = *other_side_of(which).line_ranges;
  const range_list& y_fillers = *other_side_of(which).filler_ranges;
  // The flags of RANGE_NONE records count too: that is what keeps a block taken from the
  // other side where it is.
  for (std::size_t i = 0; i < x_lines.size() && !is_range_end(x_lines[i]); ++i) {
    const bool other_took_it =
        y_lines[i].selected != 0 || (is_range_none(y_lines[i]) && y_fillers[i].selected != 0);
    if (!other_took_it) x_lines[i].selected = 1;
  }
  for (std::size_t i = 0; i < x_fillers.size() && !is_range_end(x_fillers[i]); ++i) {
    const bool other_took_it =
        y_fillers[i].selected != 0 || (is_range_none(y_fillers[i]) && y_lines[i].selected != 0);
    if (!other_took_it) x_fillers[i].selected = 1;
  }
  host().repaint_panes();
}

void unselect_all() {
  if (!right_side.line_ranges) return;
  for (file_side* side : {&left_side, &right_side}) {
    for (std::optional<range_list>* list : {&side->line_ranges, &side->filler_ranges}) {
      if (!*list) continue;
      for (range_record& r : **list) r.selected = 0;
    }
  }
  host().repaint_panes();
}

}  // namespace twincal
