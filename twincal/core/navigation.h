#pragma once
// Moving the view: vertical scrolling of both panes together, horizontal scrolling of one
// pane, and the jumps between difference blocks. No variable holds a current block: Next
// and Prev search relative to top_row.

#include <cstdint>

#include "twincal/core/file_side.h"

namespace twincal {

// Moves both panes so that row n is at the top (kept within 0..total_rows - 1).
void scroll_to_row(int32_t n);

enum class vertical_request {
  line_up,         // arrow, Up key
  line_down,       // arrow, Down key
  page_up,         // track, Page Up key
  page_down,       // track, Page Down key
  thumb_released,  // position = the thumb's position
  to_top,
  to_bottom,
  other,  // thumb being dragged and anything else: nothing happens
};
void vertical_scroll(vertical_request request, int32_t position = 0);

enum class horizontal_request {
  line_left,   // arrow, Left key
  line_right,  // arrow, Right key
  page_left,   // 16 columns
  page_right,
  thumb_released,  // position = the thumb's position
  to_left_end,     // Home key
  to_right_end,    // End key: column 79
  other,
};
// Changes that pane's first_column only (never below 0).
void horizontal_scroll(pane which, horizontal_request request, int32_t position = 0);

// Plain keys of the main window (virtual key codes 33 to 40; others are ignored): Page Up,
// Page Down, Up and Down scroll both panes; Home, End, Left and Right scroll the pane under
// the mouse pointer when that is the left pane, otherwise the right pane. Returns whether
// the key was one of these.
inline constexpr int VK_PAGE_UP = 33, VK_PAGE_DOWN = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
                     VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;
bool handle_navigation_key(int virtual_key, bool pointer_over_left_pane);

enum class search_direction { next, previous };

// The 1-based display row at which the next (or previous) block begins, seen from top row
// `top`; NO_BLOCK when there is none or the left side has no line ranges.
int32_t find_block_start(int32_t top, search_direction direction);

// The jumps: each puts the first row of the target block at the top of both panes.
void next_block();       // Next (6)
void previous_block();   // Prev (7)
void first_block();      // First (310): the Next search from row 0
void last_block();       // Last (311)
void go_to_beginning();  // Beginning (301)
void go_to_end();        // End (302): the last row alone at the top

}  // namespace twincal
