#pragma once
// Reading the engine's normal-format output back into difference blocks.
//
// Command lines ("a", "c" or "d" with one or two numbers on each side) become blocks with
// line ranges and filler ranges for both panes:
//
//   command                      left lines  left fillers             right lines  right fillers
//   L a R1,R2                    NONE        [L+1, L+1+(R2-R1)]       [R1, R2]     NONE
//   L1,L2 d R                    [L1, L2]    NONE                     NONE         [R+1,
//   R+1+(L2-L1)] L1,L2 c R1,R2 (left shorter) [L1, L2]    [L2+1, L2+(R2-R1)-(L2-L1)] [R1, R2] NONE
//   L1,L2 c R1,R2 (right shorter)[L1, L2]    NONE                     [R1, R2]     [R2+1,
//   R2+(L2-L1)-(R2-R1)] L1,L2 c R1,R2 (same length)  [L1, L2]    NONE                     [R1, R2]
//   NONE
//
// The output is read in whole lines, however long: a text line ("< ...", "> ...") is never
// mistaken for a command line, whatever it holds.

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "twincal/core/range_list.h"

namespace twincal {

struct parse_result {
  bool identical = false;  // the engine reported "Files ... identical"; lists are empty then
  bool valid = true;       // false when a line that starts with a digit is no command line
  block_lists lists;
  std::size_t block_count = 0;
};

// Reads the open stream to its end.
parse_result parse_difference_output(std::FILE* stream);

// The same over text already in memory.
parse_result parse_difference_text(std::string_view text);

// Decodes one command line into block `index` of the lists (growing them as needed).
// Returns false when the line is not a command of the format.
bool decode_command_line(std::string_view line, block_lists& lists, std::size_t index);

// True when every block's ranges lie within files of these line counts (a line range
// inside 1..count, a filler range starting at most at count + 1), each range ordered.
bool blocks_fit_files(const block_lists& lists, int32_t left_line_count, int32_t right_line_count);

}  // namespace twincal
