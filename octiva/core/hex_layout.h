#pragma once
// The geometry of the byte display, free of widgets: how many bytes a row holds, where a
// byte's hex digits and character are drawn, which byte a click means, which pixels a
// change of caret or selection makes stale. The hex window keeps one of these and asks it.
//
// Text starts 3 pixels from the left edge and 2 from the top; a row of R is laid out as
// the address (8 columns), two spaces, bytes_per_row hex cells of three columns, a space,
// and the characters from char_column = 3 * bytes_per_row + 11 on.

#include <cstdint>
#include <utility>

namespace octiva {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A caret place: a byte and, in the hex pane, its high (0) or low (1) digit.
struct CaretPlace {
  std::int32_t offset = 0;
  int nibble = 0;
  friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
};

struct HitResult {
  std::int32_t offset = 0;
  bool hex_pane = true;
  int nibble = 0;
  friend bool operator==(const HitResult&, const HitResult&) = default;
};

class HexLayout {
 public:
  static constexpr int left_margin = 3;
  static constexpr int top_margin = 2;
  // The most bytes a row holds, whatever the stored or typed column count: the pixel
  // positions of a wider row and the bytes of a page would not fit their integers.
  static constexpr int max_bytes_per_row = 65536;

  int char_width = 0;
  int char_height = 0;
  std::int32_t data_length = 0;
  std::int32_t top_offset = 0;
  int bytes_per_row = 0;
  int rows_per_page = 0;
  int char_column = 0;

  // Rows and bytes per row for a client area, then the top clamped (without ensure).
  void relayout(int client_width, int client_height, int fixed_columns);

  // The top a view should show: within the data, on a row start, and with `ensure` such
  // that `offset` is visible.
  std::int32_t clamp_top(std::int32_t top, bool ensure = false, std::int32_t offset = -1,
                         std::int32_t caret = 0) const;

  bool is_visible(std::int32_t offset) const;
  PixelPoint caret_point(std::int32_t offset, bool hex_pane, int nibble) const;
  // The pixels to repaint when the bytes between a and b change their look.
  PixelRect invalidate_rect(std::int32_t a, std::int32_t b) const;
  HitResult hit_test(int x, int y) const;
  // Carries a digit step into the offset and keeps the place inside the data.
  CaretPlace normalise(std::int64_t offset, int nibble) const;

  // The window rows [first, end) that meet a paint rectangle's top and bottom.
  std::pair<int, int> paint_rows(int paint_top, int paint_bottom) const;
  // The band that scrolling moves: below the top margin, down to the last whole row.
  PixelRect scroll_band() const;
  // Characters of a whole row: char_column + bytes_per_row.
  int row_width() const { return char_column + bytes_per_row; }
  std::int32_t page_bytes() const {
    return static_cast<std::int32_t>(rows_per_page) * bytes_per_row;
  }
};

}  // namespace octiva
