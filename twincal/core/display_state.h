#pragma once
// The display state shared by both panes, the mapping from display rows to lines, and the
// text of a row as shown.
//
// The window does the drawing; the core says what to draw and tells the window, through
// the display host it installs, when to move scroll bars and repaint.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "twincal/core/file_side.h"
#include "twincal/core/range_list.h"

namespace twincal {

extern int32_t top_row;       // 0-based display row at the top of both panes
extern int32_t total_rows;    // the vertical scroll bar's range is 1..total_rows
extern int32_t page_rows;     // (pane height - horizontal scroll bar height) / row_height + 1
extern int32_t row_height;    // text font's character height, pixels
extern int32_t title_height;  // title font's character height + 4
extern int32_t tab_size;      // columns per tab; 0 or less makes tabs disappear
extern bool show_line_numbers;

inline constexpr int32_t DEFAULT_TAB_SIZE = 8;
// Room of an expanded line: 255 characters (plus the terminator the format was made for).
inline constexpr std::size_t EXPANDED_LINE_ROOM = 256;
// Range of each pane's horizontal scroll bar.
inline constexpr int32_t HORIZONTAL_SCROLL_MAX = 79;

// The display state as at start: top_row 0, no rows, tab size 8, line numbers off.
void reset_display_state();

// What the window does for the core. Every function has a do-nothing default, so a test
// installs only what it records.
class display_host {
 public:
  virtual ~display_host() = default;
  // The shared vertical scroll bar's range becomes 1..total (with a redraw).
  virtual void set_vertical_range(int32_t total) { (void)total; }
  // The vertical scroll bar's position (top_row + 1), with a redraw.
  virtual void set_vertical_position(int32_t position) { (void)position; }
  // Both panes scrolled from old_top to new_top: move the work areas' contents by
  // (old_top - new_top) * row_height pixels, paint at once, then repaint the strip that
  // came into view (exposed_strip()).
  virtual void scroll_panes(int32_t old_top, int32_t new_top) {
    (void)old_top;
    (void)new_top;
  }
  // A pane's first_column changed: set its horizontal bar's position and repaint it.
  virtual void set_horizontal_position(pane which, int32_t position) {
    (void)which;
    (void)position;
  }
  virtual void repaint_panes() {}
  virtual void repaint_title(pane which) { (void)which; }
};

// Installs the host (null: none); returns the old one.
display_host* set_display_host(display_host* host);
display_host& host();

// The mark row_to_line gives for a filler row.
inline constexpr int32_t FILLER_ROW = -1;
// What block_of_row and find_block_start give when there is none.
inline constexpr int32_t NO_BLOCK = -1;

// The 0-based line index shown on display row `row` (0-based), or FILLER_ROW.
int32_t row_to_line(int32_t row, const std::optional<range_list>& filler_ranges);

// The block holding a position: with `in_filler_ranges`, `position` is a 0-based display
// row looked up among the side's filler ranges; otherwise a 0-based line index looked up
// among its line ranges. NO_BLOCK when none holds it.
int32_t block_of_row(const file_side& side, int32_t position, bool in_filler_ranges);

// The line as shown: tabs become tab_size spaces (a fixed width, not a tab stop), '&'
// doubled when asked (for text drawn with mnemonic processing), at most room - 1
// characters, and a last character that is a control character (0-31, 127) removed.
std::string expand_line(std::string_view line, std::size_t room, bool double_ampersands);

// total_rows = left line_count + the left filler rows; sets the vertical range.
void count_total_rows();

// How a row of a pane is filled.
enum class row_fill { none, green, cyan, yellow };
struct rgb {
  int red, green, blue;
};
rgb fill_color(row_fill fill);  // green (0,255,0), cyan (0,255,255), yellow (255,255,0)
// The stronger shade that marks changes within a line of a block of this fill: green
// (0,170,0), cyan (0,170,170).
rgb mark_color(row_fill fill);

// One window row of a pane, as it is to be drawn.
struct pane_row {
  enum class kind { beyond, filler, line } what = kind::beyond;  // beyond: painting stops
  int32_t line_index = -1;                                       // for a line
  int32_t block = NO_BLOCK;
  row_fill fill = row_fill::none;
  std::string text;  // for a line: expanded (ampersands doubled when asked), scrolled by
                     // first_column, with the line number when show_line_numbers is on
};

// Row `window_row` of pane `which` (display row top_row + window_row). A side without lines
// gives beyond at once.
pane_row describe_pane_row(pane which, int32_t window_row, bool double_ampersands = false);

// Rows first_window_row, first_window_row + 1, ... of a pane, up to `count` of them or the
// first beyond row (not included): the same as describe_pane_row row by row, in one walk
// over the lists (a page costs the blocks before it once, not once per row).
std::vector<pane_row> describe_pane_rows(pane which, int32_t first_window_row, int32_t count,
                                         bool double_ampersands = false);

// The text of a line of a side as the pane shows it (see pane_row::text).
std::string pane_line_text(const file_side& side, int32_t line_index, bool double_ampersands);

// page_rows for a pane of this client height.
int32_t compute_page_rows(int32_t client_height, int32_t horizontal_bar_height);

// The strip of the work area to repaint after scroll_panes: y from top to bottom
// (inclusive top, exclusive bottom) in pixels.
struct pixel_strip {
  int32_t top = 0;
  int32_t bottom = 0;
};
pixel_strip exposed_strip(int32_t old_top, int32_t new_top, int32_t work_height);

}  // namespace twincal
