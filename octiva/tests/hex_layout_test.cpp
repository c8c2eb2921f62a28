#include <gtest/gtest.h>

#include "octiva/core/caret_moves.h"
#include "octiva/core/hex_layout.h"

namespace octiva {

namespace {

// 8 x 16 pixel characters, 16 bytes per row, 10 rows, 1000 bytes of data.
HexLayout sixteen_columns(std::int32_t data_length = 1000, std::int32_t top = 0) {
  HexLayout layout;
  layout.char_width = 8;
  layout.char_height = 16;
  layout.data_length = data_length;
  layout.top_offset = top;
  layout.relayout(800, 16 * 10 + 2, 16);
  return layout;
}

TEST(HexLayout, RelayoutFitsRowsAndColumns) {
  struct Case {
    int width, height, fixed, char_width, char_height;
    int bytes_per_row, rows_per_page, char_column;
  } cases[] = {
      {803, 402, 0, 8, 16, 22, 25, 77},   // ((803 - 3) / 8 - 12) / 4 = 22
      {800, 400, 16, 8, 16, 16, 24, 59},  // fixed columns whatever the width
      {50, 10, 0, 8, 16, 1, 1, 14},       // at least one byte and one row
      {800, 400, -5, 8, 16, 1, 24, 14},   // a nonsense count still gives one byte
      {800, 400, 0x7FFFFFFF, 8, 16, 65536, 24, 3 * 65536 + 11},  // and a huge one a sane row
  };
  for (const Case& c : cases) {
    HexLayout layout;
    layout.char_width = c.char_width;
    layout.char_height = c.char_height;
    layout.relayout(c.width, c.height, c.fixed);
    EXPECT_EQ(layout.bytes_per_row, c.bytes_per_row) << c.width << "x" << c.height;
    EXPECT_EQ(layout.rows_per_page, c.rows_per_page) << c.width << "x" << c.height;
    EXPECT_EQ(layout.char_column, c.char_column) << c.width << "x" << c.height;
  }
}

TEST(HexLayout, ClampTopKeepsThePageInsideTheData) {
  const HexLayout layout = sixteen_columns();
  struct Case {
    std::int32_t top;
    bool ensure;
    std::int32_t offset;
    std::int32_t expect;
  } cases[] = {
      {-50, false, -1, 0},    {37, false, -1, 32},  // onto a row start
      {1000, false, -1, 848},                       // the row of offset 1000 becomes the last line
      {0, true, 500, 352},                          // below the page: its row becomes the last
      {800, true, 100, 96},                         // above the page: its row becomes the top
      {160, true, 200, 160},                        // already visible
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.clamp_top(c.top, c.ensure, c.offset), c.expect) << c.top << " " << c.offset;
  const HexLayout short_data = sixteen_columns(40);
  EXPECT_EQ(short_data.clamp_top(32), 0) << "a file shorter than a page shows from 0";
}

TEST(HexLayout, CaretPointsAndVisibility) {
  const HexLayout layout = sixteen_columns(1000, 160);
  EXPECT_EQ(layout.caret_point(160, true, 0), (PixelPoint{83, 2}));
  EXPECT_EQ(layout.caret_point(165, true, 1), (PixelPoint{(1 + 15 + 10) * 8 + 3, 2}));
  EXPECT_EQ(layout.caret_point(181, false, 0), (PixelPoint{(5 + 59) * 8 + 3, 18}));
  EXPECT_EQ(layout.caret_point(100, true, 0), (PixelPoint{-2048, -2048}));
  EXPECT_EQ(layout.caret_point(161 + 160, true, 0), (PixelPoint{2048, 2048}));
  EXPECT_TRUE(layout.is_visible(160));
  EXPECT_TRUE(layout.is_visible(319));
  EXPECT_FALSE(layout.is_visible(320));
  EXPECT_FALSE(layout.is_visible(159));
  EXPECT_FALSE(sixteen_columns(170, 160).is_visible(175)) << "past the data";
}

TEST(HexLayout, HitTestTable) {
  const HexLayout layout = sixteen_columns(1000, 32);
  struct Case {
    int x, y;
    HitResult expect;
  } cases[] = {
      {0, 0, {32, true, 0}},           // address column: row's first byte
      {3 + 8 * 9, 20, {48, true, 0}},  // still the address area
      {3 + 8 * 10, 2, {32, true, 0}},  // high digit of byte 0
      {3 + 8 * 11, 2, {32, true, 1}},  // low digit of byte 0
      {3 + 8 * 12, 2, {32, true, 1}},  // the space after it
      {3 + 8 * 13, 2, {33, true, 0}},
      {3 + 8 * 59, 2, {32, false, 0}},          // first character
      {3 + 8 * 200, 2, {47, false, 0}},         // right of the row: its last byte
      {3 + 8 * 10, -40, {32, true, 0}},         // above the window: the top row
      {3 + 8 * 10, 5000, {32 + 144, true, 0}},  // below: the last row
  };
  for (const Case& c : cases) EXPECT_EQ(layout.hit_test(c.x, c.y), c.expect) << c.x << "," << c.y;
  const HexLayout tail = sixteen_columns(40, 0);
  EXPECT_EQ(tail.hit_test(3 + 8 * 40, 40), (HitResult{39, true, 1})) << "past the data";
  EXPECT_EQ(sixteen_columns(0).hit_test(100, 100), (HitResult{0, true, 0})) << "empty data";
}

TEST(HexLayout, NormaliseCarriesDigitsAndClampsToTheData) {
  const HexLayout layout = sixteen_columns(100);
  struct Case {
    std::int64_t offset;
    int nibble;
    CaretPlace expect;
  } cases[] = {
      {5, 2, {6, 0}},                      // right from the low digit of 5
      {5, -1, {4, 1}},                     // left from the high digit of 5
      {5, 1, {5, 1}},    {0, -1, {0, 0}},  // no place before the first byte
      {150, 0, {99, 1}}, {99, 2, {99, 1}}, {-20, 1, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.normalise(c.offset, c.nibble), c.expect) << c.offset << "/" << c.nibble;
  EXPECT_EQ(sixteen_columns(0).normalise(3, 1), (CaretPlace{0, 0}));
}

TEST(HexLayout, InvalidateRectCoversOneRowOrWholeRows) {
  const HexLayout layout = sixteen_columns(1000, 0);
  // Within one row: from the first byte's hex cell to the last byte's character.
  EXPECT_EQ(layout.invalidate_rect(3, 5),
            (PixelRect{(3 * 3 + 10) * 8 + 3 - 8, 2, (5 + 59) * 8 + 3 + 8, 2 + 16}));
  // Across rows: the full width of the hex and character panes.
  EXPECT_EQ(layout.invalidate_rect(40, 3),
            (PixelRect{10 * 8 + 3 - 8, 2, (16 + 59) * 8 + 3 + 8, 2 * 16 + 2 + 16}));
}

TEST(HexLayout, PaintRowsOfARectangle) {
  const HexLayout layout = sixteen_columns();
  EXPECT_EQ(layout.paint_rows(0, 162), (std::pair{0, 10}));
  EXPECT_EQ(layout.paint_rows(18, 34), (std::pair{1, 2}));
  EXPECT_EQ(layout.paint_rows(0, 2000), (std::pair{0, 10}));
}

TEST(CaretMoves, KeysFromACaret) {
  const HexLayout layout = sixteen_columns(1000, 0);
  struct Case {
    CaretKey key;
    bool ctrl, hex_pane;
    std::int32_t offset;
    int nibble;
    CaretPlace expect;  // after normalising
  } cases[] = {
      {CaretKey::Right, false, true, 5, 1, {6, 0}},
      {CaretKey::Left, false, true, 5, 0, {4, 1}},
      {CaretKey::Right, false, false, 5, 0, {6, 0}},
      {CaretKey::Left, false, false, 5, 1, {4, 1}},
      {CaretKey::Down, false, true, 5, 1, {21, 1}},
      {CaretKey::Up, false, true, 5, 1, {0, 0}},  // clamps to the first byte
      {CaretKey::End, false, true, 20, 0, {31, 1}},
      {CaretKey::Home, false, true, 20, 1, {16, 0}},
      {CaretKey::End, true, true, 20, 0, {999, 1}},
      {CaretKey::Home, true, true, 500, 1, {0, 0}},
      {CaretKey::PageDown, false, true, 5, 0, {165, 0}},
      {CaretKey::PageUp, false, true, 165, 1, {5, 1}},
      {CaretKey::PageDown, false, true, 900, 0, {999, 1}},
  };
  for (const Case& c : cases) {
    RawPlace raw = caret_key_target(layout, c.key, c.ctrl, c.hex_pane, c.offset, c.nibble);
    EXPECT_EQ(layout.normalise(raw.offset, raw.nibble), c.expect)
        << static_cast<int>(c.key) << " from " << c.offset;
  }
}

TEST(CaretMoves, TypedHexDigits) {
  EXPECT_EQ(with_hex_digit(0x00, 4, 0), 0x40);
  EXPECT_EQ(with_hex_digit(0x40, 1, 1), 0x41);
  EXPECT_EQ(with_hex_digit(0xAB, 0xF, 0), 0xFB);
  EXPECT_EQ(hex_digit_value(U'f'), 15);
  EXPECT_EQ(hex_digit_value(U'F'), 15);
  EXPECT_EQ(hex_digit_value(U'9'), 9);
  EXPECT_EQ(hex_digit_value(U'g'), std::nullopt);
  EXPECT_EQ(hex_digit_value(U' '), std::nullopt);
}

}  // namespace

}  // namespace octiva
