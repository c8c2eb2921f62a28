#include "twincal/core/range_list.h"

namespace twincal {

range_list make_range_list() {
  return range_list(RANGE_LIST_ROOM_STEP, RANGE_END);
}

block_lists make_block_lists() {
  return {make_range_list(), make_range_list(), make_range_list(), make_range_list()};
}

void grow_block_lists(block_lists& lists) {
  for (range_list* list : {&lists.left_line_ranges, &lists.left_filler_ranges,
                           &lists.right_line_ranges, &lists.right_filler_ranges}) {
    list->resize(list->size() + RANGE_LIST_ROOM_STEP, RANGE_END);
  }
}

void ensure_block_room(block_lists& lists, std::size_t index) {
  // The record after the block must stay RANGE_END, so the room has to exceed the index.
  while (index + 1 >= lists.left_line_ranges.size()) grow_block_lists(lists);
}

void insert_block(range_list& left_lines, range_list& left_fillers, range_list& right_lines,
                  range_list& right_fillers, std::size_t index) {
  for (range_list* list : {&left_lines, &left_fillers, &right_lines, &right_fillers}) {
    if (index > list->size()) list->resize(index, RANGE_END);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), RANGE_NONE);
    if (list->empty() || !is_range_end(list->back())) list->push_back(RANGE_END);
  }
}

std::size_t count_ranges(const range_list& list) {
  std::size_t n = 0;
  while (n < list.size() && !is_range_end(list[n])) ++n;
  return n;
}

std::size_t count_ranges(const std::optional<range_list>& list) {
  return list ? count_ranges(*list) : 0;
}

}  // namespace twincal
