#pragma once
// The two sides of the comparison (file 1 on the left, file 2 on the right) and the flags
// of the whole run. They live for the whole program and are read and written only on the
// window's thread; a comparison running elsewhere works on copies (comparison.h).

#include <cstdint>
#include <optional>
#include <string>

#include "twincal/core/range_list.h"
#include "twincal/core/text_file.h"
#include "twincal/core/text_lines.h"

namespace twincal {

struct file_side {
  int32_t line_count = -1;  // -1 until a file has been loaded into this side
  std::string path;         // absolute path of the loaded file, held whole; empty until loaded
  text_lines lines;         // each without its line end
  std::optional<range_list> line_ranges;    // none until a comparison found differences
  std::optional<range_list> filler_ranges;  // in step with line_ranges
  int32_t first_column = 0;                 // horizontal offset of the pane, in characters
  // The file's first line ended in CR LF on disk; the merged file then gets CR LF line ends.
  bool crlf_line_ends = false;
  // The file's state when the lines were read, when it is known (text_file.h): while the
  // file keeps it, Diff need not read the file again to compare what is shown.
  std::optional<file_identity> identity;
};

enum class pane { left, right };

extern file_side left_side;   // file 1
extern file_side right_side;  // file 2

file_side& side_of(pane which);
file_side& other_side_of(pane which);
pane other_pane(pane which);

// 1 at start and after every file load, 0 after every comparison that produced a result.
extern int32_t not_compared;
// Options, "&Compress spaces": off at start, not saved; takes effect at the next Diff.
extern bool compress_spaces;

// What a comparison ignores and how blocks are shown, from the Options menu; stored in the
// settings file. The ignore options take effect at the next Diff (as -i, -w, -b and -B of
// the engine); whatever is ignored, a merged file takes the chosen side's bytes.
struct comparison_options {
  bool ignore_case = false;
  bool ignore_white_space = false;
  bool ignore_space_amount = false;
  bool ignore_blank_lines = false;
  bool changes_within_lines = true;  // mark the characters that differ within paired lines
  bool operator==(const comparison_options&) const = default;
};
extern comparison_options compare_options;

// Frees the two lists of each side and leaves both sides without lists.
void clear_blocks();

// Both sides as at start (no file, no lists, first_column 0), not_compared 1 and the
// options at their defaults. The
// program calls it once when its panes are made; tests call it between cases.
void reset_sides();

// True when both sides hold line ranges (a comparison found differences).
bool sides_have_blocks();

}  // namespace twincal
