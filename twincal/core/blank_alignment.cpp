#include "twincal/core/blank_alignment.h"

#include <algorithm>

namespace twincal {
namespace {

// The engine's white space under -w (twincal/engine/src/read_texts.cpp), plus LF.
bool is_ignored_space(unsigned char c) {
  return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20 ||
         c == 0xA0;
}

int32_t block_start(const range_record& lines, const range_record& fillers) {
  return is_range_none(lines) ? fillers.first : lines.first;
}

// The first 0-based line index after block j on one side.
int32_t after_block(const range_record& lines, const range_record& fillers) {
  return is_range_none(lines) ? fillers.first - 1 : lines.last;
}

struct four_lists {
  range_list& left_lines;
  range_list& left_fillers;
  range_list& right_lines;
  range_list& right_fillers;

  void insert(std::size_t j) {
    insert_block(left_lines, left_fillers, right_lines, right_fillers, j);
  }
};

bool blank_at(const file_side& side, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < side.lines.size() &&
         is_blank_line(side.lines[static_cast<std::size_t>(index)]);
}

}  // namespace

bool is_blank_line(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return is_ignored_space(static_cast<unsigned char>(c)); });
}

void align_blank_lines(file_side& left, file_side& right) {
  if (!left.line_ranges || !left.filler_ranges || !right.line_ranges || !right.filler_ranges) {
    return;
  }
  four_lists lists{*left.line_ranges, *left.filler_ranges, *right.line_ranges,
                   *right.filler_ranges};
  std::size_t n = 0;
  while (n < lists.left_lines.size() && n < lists.right_lines.size() &&
         !is_range_end(lists.left_lines[n]) && !is_range_end(lists.right_lines[n])) {
    ++n;
  }
  if (n == 0) return;

  int32_t bL = 0;
  int32_t bR = 0;
  std::size_t j = 0;
  for (;;) {
    const bool final_region = j >= n;
    int32_t eL = left.line_count - 1;
    int32_t eR = right.line_count - 1;
    if (!final_region) {
      eL = std::min(eL, block_start(lists.left_lines[j], lists.left_fillers[j]) - 2);
      eR = std::min(eR, block_start(lists.right_lines[j], lists.right_fillers[j]) - 2);
    }
    // Regions that end at the first line of a file are examined like every other one.
    int32_t u = bL;
    int32_t v = bR;
    int32_t gained_left = 0;
    int32_t gained_right = 0;
    while (u <= eL && v <= eR) {
      const bool left_blank = blank_at(left, u);
      const bool right_blank = blank_at(right, v);
      if (left_blank == right_blank) {
        ++u;
        ++v;
      } else if (left_blank) {
        lists.insert(j);
        lists.left_lines[j] = {u + 1, u + 1, 0};
        lists.right_fillers[j] = {v + 1, v + 1, 0};
        ++gained_right;
        ++u;
        ++j;
        ++n;
      } else {
        lists.insert(j);
        lists.left_fillers[j] = {u + 1, u + 1, 0};
        lists.right_lines[j] = {v + 1, v + 1, 0};
        ++gained_left;
        ++v;
        ++j;
        ++n;
      }
    }
    const int32_t rows_left = std::max((eL - bL) + gained_left, -1);
    const int32_t rows_right = std::max((eR - bR) + gained_right, -1);
    const int32_t d = rows_left - rows_right;
    if (d > 0) {
      lists.insert(j);
      lists.left_lines[j] = {std::max(eL - d + 2, 1), eL + 1, 0};
      lists.right_fillers[j] = {eR + 2, eR + d + 1, 0};
      ++j;
      ++n;
    } else if (d < 0) {
      const int32_t e = -d;
      lists.insert(j);
      lists.right_lines[j] = {std::max(eR - e + 2, 1), eR + 1, 0};
      lists.left_fillers[j] = {eL + 2, eL + e + 1, 0};
      ++j;
      ++n;
    }
    if (final_region) return;
    bL = after_block(lists.left_lines[j], lists.left_fillers[j]);
    bR = after_block(lists.right_lines[j], lists.right_fillers[j]);
    ++j;
  }
}

void align_blank_lines() {
  align_blank_lines(left_side, right_side);
}

}  // namespace twincal
