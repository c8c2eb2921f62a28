#include "twincal/core/display_state.h"

#include <algorithm>
#include <cstdio>

namespace twincal {

int32_t top_row = 0;
int32_t total_rows = 0;
int32_t page_rows = 1;
int32_t row_height = 16;
int32_t title_height = 20;
int32_t tab_size = DEFAULT_TAB_SIZE;
bool show_line_numbers = false;

namespace {

display_host no_host;
display_host* current_host = nullptr;

bool is_control(unsigned char c) {
  return c < 32 || c == 127;
}

}  // namespace

void reset_display_state() {
  top_row = 0;
  total_rows = 0;
  page_rows = 1;
  tab_size = DEFAULT_TAB_SIZE;
  show_line_numbers = false;
}

display_host* set_display_host(display_host* host) {
  display_host* old = current_host;
  current_host = host;
  return old;
}

display_host& host() {
  return current_host != nullptr ? *current_host : no_host;
}

int32_t row_to_line(int32_t row, const std::optional<range_list>& filler_ranges) {
  if (!filler_ranges) return row;
  const int32_t display_row = row + 1;
  int32_t before = 0;
  for (const range_record& r : *filler_ranges) {
    if (is_range_end(r)) break;
    if (is_range_none(r)) continue;
    if (display_row < r.first + before) return row - before;
    if (display_row <= r.last + before) return FILLER_ROW;
    before += r.last - r.first + 1;
  }
  return row - before;
}

int32_t block_of_row(const file_side& side, int32_t position, bool in_filler_ranges) {
  const std::optional<range_list>& list = in_filler_ranges ? side.filler_ranges : side.line_ranges;
  if (!list) return NO_BLOCK;
  const int32_t wanted = position + 1;
  int32_t before = 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const range_record& r = (*list)[i];
    if (is_range_end(r)) break;
    if (is_range_none(r)) continue;
    const int32_t shift = in_filler_ranges ? before : 0;
    if (r.first + shift > wanted) return NO_BLOCK;
    if (wanted <= r.last + shift) return static_cast<int32_t>(i);
    before += r.last - r.first + 1;
  }
  return NO_BLOCK;
}

std::string expand_line(std::string_view line, std::size_t room, bool double_ampersands) {
  const std::size_t limit = room == 0 ? 0 : room - 1;
  std::string out;
  out.reserve(std::min(limit, line.size()));
  for (const char c : line) {
    if (out.size() >= limit) break;
    if (c == '\t') {
      for (int32_t k = 0; k < tab_size && out.size() < limit; ++k) out.push_back(' ');
    } else if (c == '&' && double_ampersands) {
      // Never half a pair: a lone '&' at the end would mark the next character.
      if (out.size() + 2 > limit) break;
      out.append("&&");
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && is_control(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

void count_total_rows() {
  int64_t rows = left_side.line_count;
  if (left_side.filler_ranges) {
    for (const range_record& r : *left_side.filler_ranges) {
      if (is_range_end(r)) break;
      rows += filler_rows(r);
    }
  }
  // No file on the left yet counts as no rows, not as -1.
  total_rows = static_cast<int32_t>(std::clamp<int64_t>(rows, 0, INT32_MAX));
  host().set_vertical_range(total_rows);
}

rgb fill_color(row_fill fill) {
  switch (fill) {
    case row_fill::green:
      return {0, 255, 0};
    case row_fill::cyan:
      return {0, 255, 255};
    case row_fill::yellow:
      return {255, 255, 0};
    case row_fill::none:
      break;
  }
  return {255, 255, 255};
}

rgb mark_color(row_fill fill) {
  switch (fill) {
    case row_fill::green:
      return {0, 170, 0};
    case row_fill::cyan:
      return {0, 170, 170};
    case row_fill::yellow:
      return {200, 200, 0};
    case row_fill::none:
      break;
  }
  return {200, 200, 200};
}

std::string pane_line_text(const file_side& side, int32_t line_index, bool double_ampersands) {
  if (line_index < 0 || static_cast<std::size_t>(line_index) >= side.lines.size()) return {};
  const std::string expanded = expand_line(side.lines[static_cast<std::size_t>(line_index)],
                                           EXPANDED_LINE_ROOM, double_ampersands);
  const auto column = static_cast<std::size_t>(std::max(side.first_column, 0));
  std::string text = column < expanded.size() ? expanded.substr(column) : std::string();
  if (!show_line_numbers) return text;
  char number[32];
  (void)std::snprintf(number, sizeof number, "%-6ld  ", static_cast<long>(line_index) + 1);
  std::string numbered = number + text;
  if (numbered.size() > EXPANDED_LINE_ROOM - 1) numbered.resize(EXPANDED_LINE_ROOM - 1);
  return numbered;
}

pane_row describe_pane_row(pane which, int32_t window_row, bool double_ampersands) {
  const file_side& side = side_of(which);
  pane_row row;
  if (side.line_count <= 0) return row;
  const int32_t r = top_row + window_row;
  const int32_t line = row_to_line(r, side.filler_ranges);
  if (line == FILLER_ROW) {
    row.what = pane_row::kind::filler;
    row.block = block_of_row(side, r, true);
    const bool selected = row.block != NO_BLOCK &&
                          (*side.filler_ranges)[static_cast<std::size_t>(row.block)].selected != 0;
    row.fill = selected ? row_fill::cyan : row_fill::yellow;
    return row;
  }
  if (line < 0 || line >= side.line_count) return row;
  row.what = pane_row::kind::line;
  row.line_index = line;
  row.block = block_of_row(side, line, false);
  if (row.block != NO_BLOCK) {
    const bool selected = (*side.line_ranges)[static_cast<std::size_t>(row.block)].selected != 0;
    row.fill = selected ? row_fill::cyan : row_fill::green;
  }
  row.text = pane_line_text(side, line, double_ampersands);
  return row;
}

std::vector<pane_row> describe_pane_rows(pane which, int32_t first_window_row, int32_t count,
                                         bool double_ampersands) {
  std::vector<pane_row> rows;
  const file_side& side = side_of(which);
  if (side.line_count <= 0 || count <= 0) return rows;
  rows.reserve(static_cast<std::size_t>(count));
  const range_list no_ranges;
  const range_list& fillers = side.filler_ranges ? *side.filler_ranges : no_ranges;
  const range_list& lines = side.line_ranges ? *side.line_ranges : no_ranges;
  std::size_t f = 0;   // the next filler range that may hold or follow the row
  int64_t before = 0;  // filler rows of the ranges before f
  std::size_t l = 0;   // the next line range that may hold or follow the line
  const int64_t first_row = int64_t{top_row} + first_window_row;
  for (int64_t r = first_row; r < first_row + count; ++r) {
    const int64_t display_row = r + 1;
    // Rows only grow, so every range passed stays passed.
    while (f < fillers.size() && !is_range_end(fillers[f]) &&
           (is_range_none(fillers[f]) || fillers[f].last + before < display_row)) {
      if (!is_range_none(fillers[f])) before += fillers[f].last - fillers[f].first + 1;
      ++f;
    }
    pane_row row;
    if (f < fillers.size() && !is_range_end(fillers[f]) &&
        fillers[f].first + before <= display_row) {
      row.what = pane_row::kind::filler;
      row.block = static_cast<int32_t>(f);
      row.fill = fillers[f].selected != 0 ? row_fill::cyan : row_fill::yellow;
      rows.push_back(std::move(row));
      continue;
    }
    const int64_t line = r - before;
    if (line < 0 || line >= side.line_count) break;
    while (l < lines.size() && !is_range_end(lines[l]) &&
           (is_range_none(lines[l]) || lines[l].last < line + 1)) {
      ++l;
    }
    row.what = pane_row::kind::line;
    row.line_index = static_cast<int32_t>(line);
    if (l < lines.size() && !is_range_end(lines[l]) && lines[l].first <= line + 1) {
      row.block = static_cast<int32_t>(l);
      row.fill = lines[l].selected != 0 ? row_fill::cyan : row_fill::green;
    }
    row.text = pane_line_text(side, row.line_index, double_ampersands);
    rows.push_back(std::move(row));
  }
  return rows;
}

int32_t compute_page_rows(int32_t client_height, int32_t horizontal_bar_height) {
  if (row_height <= 0) return 1;
  return (client_height - horizontal_bar_height) / row_height + 1;
}

pixel_strip exposed_strip(int32_t old_top, int32_t new_top, int32_t work_height) {
  pixel_strip strip;
  if (old_top > new_top) {
    strip.top = 0;
    strip.bottom = std::min<int64_t>(int64_t{old_top - new_top} * row_height, work_height);
  } else if (old_top < new_top) {
    const int64_t top = int64_t{page_rows + old_top - new_top - 2} * row_height - 1;
    strip.top = static_cast<int32_t>(std::clamp<int64_t>(top, 0, work_height));
    strip.bottom = work_height;
  }
  return strip;
}

}  // namespace twincal
