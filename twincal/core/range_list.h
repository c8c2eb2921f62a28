#pragma once
// The range records that make up the difference blocks, and the lists that hold them.
//
// A block is one index across four lists (each side's line ranges and filler ranges). The
// lists always have the same length, are made with room for 20 records and grow by 20,
// and always end with a RANGE_END record after the last block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace twincal {

struct range_record {
  int32_t first = -1;  // 1-based line numbers of this side, both inclusive
  int32_t last = -1;
  int32_t selected = 0;  // 0 or 1; kept in RANGE_NONE records too
};

// The block has no such range on this side.
inline constexpr range_record RANGE_NONE{-2, -2, 0};
// Ends every list; every walk stops at the first record whose first or last is -1.
inline constexpr range_record RANGE_END{-1, -1, 0};

inline bool is_range_none(const range_record& r) {
  return r.first == -2 && r.last == -2;
}
inline bool is_range_end(const range_record& r) {
  return r.first == -1 || r.last == -1;
}

inline constexpr std::size_t RANGE_LIST_ROOM_STEP = 20;

// A list's size is its room: the records past the last block are RANGE_END.
using range_list = std::vector<range_record>;

// Room for 20 records, all RANGE_END.
range_list make_range_list();

// The four lists of one comparison, in step.
struct block_lists {
  range_list left_line_ranges;
  range_list left_filler_ranges;
  range_list right_line_ranges;
  range_list right_filler_ranges;
};

block_lists make_block_lists();

// Grows all four lists by 20 RANGE_END records.
void grow_block_lists(block_lists& lists);

// Makes sure record `index` and a RANGE_END after it exist, growing by 20 as needed.
void ensure_block_room(block_lists& lists, std::size_t index);

// Opens a gap at `index` in all four lists: records from `index` on move up by one, the new
// records are RANGE_NONE with selected 0, and a RANGE_END still ends each list.
void insert_block(range_list& left_lines, range_list& left_fillers, range_list& right_lines,
                  range_list& right_fillers, std::size_t index);

// Number of records before the first RANGE_END of one list.
std::size_t count_ranges(const std::optional<range_list>& list);
std::size_t count_ranges(const range_list& list);

// Rows a filler range stands for (0 for RANGE_NONE).
inline int32_t filler_rows(const range_record& r) {
  return is_range_none(r) ? 0 : r.last - r.first + 1;
}

}  // namespace twincal
