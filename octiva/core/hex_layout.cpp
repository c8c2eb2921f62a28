#include "octiva/core/hex_layout.h"

#include <algorithm>

namespace octiva {

void HexLayout::relayout(int client_width, int client_height, int fixed_columns) {
  const int height = std::max(char_height, 1);
  const int width = std::max(char_width, 1);
  rows_per_page = std::max((client_height - top_margin) / height, 1);
  bytes_per_row =
      fixed_columns != 0 ? fixed_columns : ((client_width - left_margin) / width - 12) / 4;
  bytes_per_row = std::clamp(bytes_per_row, 1, max_bytes_per_row);
  char_column = 3 * bytes_per_row + 11;
  top_offset = clamp_top(top_offset);
}

std::int32_t HexLayout::clamp_top(std::int32_t top_in, bool ensure, std::int32_t offset,
                                  std::int32_t caret) const {
  const std::int64_t row = std::max(bytes_per_row, 1);
  std::int64_t top = top_in;
  top = std::min<std::int64_t>(top, data_length - (rows_per_page - 1) * row);
  top = std::max<std::int64_t>(top, 0);
  top -= top % row;
  if (ensure) {
    std::int64_t at = offset < 0 ? caret : offset;
    if (at < top) top = at - at % row;
    if (at - row * rows_per_page >= top) top = at - at % row - (rows_per_page - 1) * row;
  }
  return static_cast<std::int32_t>(top);
}

bool HexLayout::is_visible(std::int32_t offset) const {
  return offset >= top_offset && offset < std::int64_t{top_offset} + page_bytes() &&
         (data_length == 0 || offset < data_length);
}

PixelPoint HexLayout::caret_point(std::int32_t offset, bool hex_pane, int nibble) const {
  if (offset < top_offset) return {-2048, -2048};
  if (offset > std::int64_t{top_offset} + page_bytes()) return {2048, 2048};
  const int column = static_cast<int>(offset % bytes_per_row);
  const int x = hex_pane ? (nibble + 3 * column + 10) * char_width + left_margin
                         : (column + char_column) * char_width + left_margin;
  const int y = static_cast<int>((offset - top_offset) / bytes_per_row) * char_height + top_margin;
  return {x, y};
}

PixelRect HexLayout::invalidate_rect(std::int32_t a, std::int32_t b) const {
  const std::int32_t lo = std::min(a, b);
  const std::int32_t hi = std::max(a, b);
  const PixelPoint from = caret_point(lo, true, 0);
  const PixelPoint to = caret_point(hi, false, 0);
  PixelRect rect{from.x, from.y, to.x, to.y};
  if (hi % bytes_per_row < hi - lo) {
    rect.left = 10 * char_width + left_margin;
    rect.right = (bytes_per_row + char_column) * char_width + left_margin;
  }
  rect.left -= char_width;
  rect.right += char_width;
  rect.bottom += char_height;
  return rect;
}

HitResult HexLayout::hit_test(int x, int y) const {
  y = std::max(y, 0);
  if (y > char_height * rows_per_page) y = char_height * rows_per_page;
  const int row = (y - top_margin) / char_height;
  const int column = (x - left_margin) / char_width;
  std::int64_t offset = std::int64_t{top_offset} + std::int64_t{row} * bytes_per_row;
  HitResult hit;
  if (column >= char_column) {
    hit.hex_pane = false;
    offset += std::min(column - char_column, bytes_per_row - 1);
  } else if (column >= 11) {
    offset += (column - 10) / 3;
    hit.nibble = (column - 10) % 3 > 0 ? 1 : 0;
  }
  if (offset >= data_length) {
    offset = std::int64_t{data_length} - 1;
    hit.nibble = 1;
  }
  if (offset < 0) {
    offset = 0;
    hit.nibble = 0;
  }
  hit.offset = static_cast<std::int32_t>(offset);
  return hit;
}

CaretPlace HexLayout::normalise(std::int64_t offset, int nibble) const {
  offset += nibble / 2;
  nibble %= 2;
  if (nibble < 0) {
    nibble = 1;
    offset -= 1;
  }
  if (offset >= data_length) {
    offset = std::int64_t{data_length} - 1;
    nibble = 1;
  }
  if (offset < 0) {
    offset = 0;
    nibble = 0;
  }
  return {static_cast<std::int32_t>(offset), nibble};
}

std::pair<int, int> HexLayout::paint_rows(int paint_top, int paint_bottom) const {
  const int first = std::max((paint_top - top_margin) / char_height, 0);
  const int end = std::min((paint_bottom - 3) / char_height + 1, rows_per_page);
  return {first, end};
}

PixelRect HexLayout::scroll_band() const {
  return {0, top_margin, 2000, char_height * rows_per_page + top_margin};
}

}  // namespace octiva
