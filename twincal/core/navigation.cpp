#include "twincal/core/navigation.h"

#include <algorithm>

#include "twincal/core/commands.h"
#include "twincal/core/display_state.h"
#include "twincal/core/selection.h"

namespace twincal {

void scroll_to_row(int32_t n) {
  const int32_t old = top_row;
  top_row = std::max(0, std::min(n, total_rows - 1));
  if (top_row == old) return;
  host().set_vertical_position(top_row + 1);
  host().scroll_panes(old, top_row);
}

void vertical_scroll(vertical_request request, int32_t position) {
  // 64-bit sums: a stored page size or row count must not wrap around.
  int64_t wanted = 0;
  switch (request) {
    case vertical_request::line_up:
      wanted = int64_t{top_row} - 1;
      break;
    case vertical_request::line_down:
      wanted = int64_t{top_row} + 1;
      break;
    case vertical_request::page_up:
      wanted = int64_t{top_row} - page_rows;
      break;
    case vertical_request::page_down:
      wanted = int64_t{top_row} + page_rows;
      break;
    case vertical_request::thumb_released:
      wanted = int64_t{position} - 1;
      break;
    case vertical_request::to_top:
      wanted = 0;
      break;
    case vertical_request::to_bottom:
      wanted = total_rows;
      break;
    case vertical_request::other:
      return;
  }
  scroll_to_row(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)));
}

void horizontal_scroll(pane which, horizontal_request request, int32_t position) {
  file_side& side = side_of(which);
  int64_t column = side.first_column;
  switch (request) {
    case horizontal_request::line_left:
      column -= 1;
      break;
    case horizontal_request::line_right:
      column += 1;
      break;
    case horizontal_request::page_left:
      column -= 16;
      break;
    case horizontal_request::page_right:
      column += 16;
      break;
    case horizontal_request::thumb_released:
      column = position;
      break;
    case horizontal_request::to_left_end:
      column = 0;
      break;
    case horizontal_request::to_right_end:
      column = HORIZONTAL_SCROLL_MAX;
      break;
    case horizontal_request::other:
      return;
  }
  const auto new_column = static_cast<int32_t>(std::clamp<int64_t>(column, 0, INT32_MAX));
  if (new_column == side.first_column) return;
  side.first_column = new_column;
  host().set_horizontal_position(which, new_column);
}

bool handle_navigation_key(int virtual_key, bool pointer_over_left_pane) {
  const pane which = pointer_over_left_pane ? pane::left : pane::right;
  switch (virtual_key) {
    case VK_PAGE_UP:
      vertical_scroll(vertical_request::page_up);
      return true;
    case VK_PAGE_DOWN:
      vertical_scroll(vertical_request::page_down);
      return true;
    case VK_UP:
      vertical_scroll(vertical_request::line_up);
      return true;
    case VK_DOWN:
      vertical_scroll(vertical_request::line_down);
      return true;
    case VK_HOME:
      horizontal_scroll(which, horizontal_request::to_left_end);
      return true;
    case VK_END:
      horizontal_scroll(which, horizontal_request::to_right_end);
      return true;
    case VK_LEFT:
      horizontal_scroll(which, horizontal_request::line_left);
      return true;
    case VK_RIGHT:
      horizontal_scroll(which, horizontal_request::line_right);
      return true;
    default:
      return false;
  }
}

int32_t find_block_start(int32_t top, search_direction direction) {
  if (!left_side.line_ranges || !left_side.filler_ranges) return NO_BLOCK;
  const range_list& lines = *left_side.line_ranges;
  const range_list& fillers = *left_side.filler_ranges;
  const int64_t position = int64_t{top} + 1;
  int64_t before = 0;
  int32_t found = NO_BLOCK;
  for (std::size_t i = 0; i < lines.size() && i < fillers.size(); ++i) {
    if (is_range_end(lines[i])) break;
    const int64_t start = (is_range_none(lines[i]) ? fillers[i].first : lines[i].first) + before;
    if (direction == search_direction::next) {
      if (start > position) return static_cast<int32_t>(start);
    } else {
      if (start >= position) break;
      found = static_cast<int32_t>(start);
    }
    before += filler_rows(fillers[i]);
  }
  return found;
}

namespace {

void jump_to(int32_t start_row) {
  if (start_row == NO_BLOCK) return;
  top_row = start_row - 1;
  host().set_vertical_position(start_row);
  host().repaint_panes();
}

}  // namespace

void next_block() {
  jump_to(find_block_start(top_row, search_direction::next));
}

void previous_block() {
  jump_to(find_block_start(top_row, search_direction::previous));
}

void first_block() {
  const int32_t r = find_block_start(0, search_direction::next);
  if (r != NO_BLOCK) scroll_to_row(r - 1);
}

void last_block() {
  const int32_t r = find_block_start(total_rows, search_direction::previous);
  if (r != NO_BLOCK) scroll_to_row(r - 1);
}

void go_to_beginning() {
  scroll_to_row(0);
}

void go_to_end() {
  scroll_to_row(total_rows);
}

bool run_navigation_command(int id) {
  switch (id) {
    case IDM_NEXT:
      next_block();
      return true;
    case IDM_PREV:
      previous_block();
      return true;
    case IDM_FROM_LEFT:
      select_all_from(pane::left);
      return true;
    case IDM_FROM_RIGHT:
      select_all_from(pane::right);
      return true;
    case IDM_UNSELECT_ALL:
      unselect_all();
      return true;
    case IDM_BEGINNING:
      go_to_beginning();
      return true;
    case IDM_END:
      go_to_end();
      return true;
    case IDM_FIRST:
      first_block();
      return true;
    case IDM_LAST:
      last_block();
      return true;
    default:
      return false;
  }
}

}  // namespace twincal
