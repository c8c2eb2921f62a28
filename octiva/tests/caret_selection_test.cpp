// The caret and selection as plain values: where keys, clicks and commands put them.
#include <gtest/gtest.h>

#include "octiva/core/caret_selection.h"

namespace octiva {

namespace {

// 16 bytes per row, 10 rows, 100 bytes of data.
HexLayout layout_of(std::int32_t data_length = 100) {
  HexLayout layout;
  layout.char_width = 8;
  layout.char_height = 16;
  layout.data_length = data_length;
  layout.relayout(800, 16 * 10 + 2, 16);
  return layout;
}

CaretSelection at(const HexLayout& layout, std::int64_t caret, std::int64_t anchor) {
  CaretSelection state;
  state.set_caret(layout, caret);
  state.set_anchor(layout, anchor);
  return state;
}

TEST(CaretSelection, CommandsClampIntoTheData) {
  const HexLayout layout = layout_of();
  struct Case {
    std::int64_t caret, anchor;
    std::int32_t caret_offset;
    int nibble;
    std::int32_t anchor_offset;
    std::int32_t sel_start, sel_length;
  } cases[] = {
      {10, 20, 10, 0, 20, 10, 10},
      {20, 10, 20, 0, 10, 10, 10},  // the selection starts at the smaller end
      {5, 5, 5, 0, 5, 5, 0},
      {100, 0, 99, 1, 0, 0, 99},  // past the end: the last byte's low digit
      {-1, -7, 0, 0, 0, 0, 0},
      {0x100000000, 0x7FFFFFFFFF, 99, 1, 99, 99, 0},  // 64-bit targets do not wrap
      {-0x100000000, 50, 0, 0, 50, 0, 50},
  };
  for (const Case& c : cases) {
    const CaretSelection state = at(layout, c.caret, c.anchor);
    EXPECT_EQ(state.caret_offset(), c.caret_offset) << c.caret;
    EXPECT_EQ(state.nibble(), c.nibble) << c.caret;
    EXPECT_EQ(state.anchor_offset(), c.anchor_offset) << c.anchor;
    EXPECT_EQ(state.selection(), std::make_pair(c.sel_start, c.sel_length)) << c.caret;
  }
  const CaretSelection empty = at(layout_of(0), 5, 5);
  EXPECT_EQ(empty.caret_offset(), 0);
  EXPECT_EQ(empty.anchor_offset(), 0);
}

TEST(CaretSelection, KeysMoveAndShiftExtends) {
  const HexLayout layout = layout_of();
  struct Case {
    bool hex_pane;
    CaretKey key;
    bool ctrl, shift;
    std::int32_t caret_offset;
    int nibble;
    std::int32_t anchor_offset;
  } cases[] = {
      // from offset 20, high digit, anchor 20
      {true, CaretKey::Right, false, false, 20, 1, 20},  // hex pane: digit by digit
      {false, CaretKey::Right, false, false, 21, 0, 21},
      {true, CaretKey::Left, false, false, 19, 1, 19},
      {true, CaretKey::Down, false, true, 36, 0, 20},  // Shift keeps the anchor
      {true, CaretKey::Up, false, false, 4, 0, 4},
      {true, CaretKey::Home, false, false, 16, 0, 16},
      {true, CaretKey::End, false, true, 31, 1, 20},
      {true, CaretKey::End, true, false, 99, 1, 99},
      {true, CaretKey::Home, true, true, 0, 0, 20},
      {true, CaretKey::PageDown, false, false, 99, 1, 99},  // 160 bytes on: clamped
      {true, CaretKey::PageUp, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CaretSelection state = at(layout, 20, 20);
    if (!c.hex_pane) state.toggle_pane();
    state.move_to(state.key_target(layout, c.key, c.ctrl), c.shift);
    EXPECT_EQ(state.caret_offset(), c.caret_offset) << static_cast<int>(c.key);
    EXPECT_EQ(state.nibble(), c.nibble) << static_cast<int>(c.key);
    EXPECT_EQ(state.anchor_offset(), c.anchor_offset) << static_cast<int>(c.key);
  }
}

TEST(CaretSelection, ClicksPanesAndEscape) {
  const HexLayout layout = layout_of();
  CaretSelection state = at(layout, 20, 20);
  EXPECT_FALSE(state.click({20, true, 0}, false)) << "a click on the caret's own place";
  EXPECT_TRUE(state.click({30, false, 0}, true));
  EXPECT_EQ(state.selection(), std::make_pair(20, 10));
  EXPECT_FALSE(state.hex_pane());
  EXPECT_TRUE(state.click({40, true, 1}, false));
  EXPECT_EQ(state.selection(), std::make_pair(40, 0));
  EXPECT_EQ(state.nibble(), 1);
  state.click({44, true, 0}, true);
  state.collapse();
  EXPECT_EQ(state.selection(), std::make_pair(44, 0));
  state.toggle_pane();
  EXPECT_FALSE(state.hex_pane());
}

}  // namespace

}  // namespace octiva
