// Taking sides by click and in bulk.

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/selection.h"

namespace twincal {
namespace {

using testing::CoreTest;

// Flags of one block: left lines, left fillers, right lines, right fillers.
struct flags {
  int ll, lf, rl, rf;
  bool operator==(const flags&) const = default;
};

flags flags_of(std::size_t b) {
  return {(*left_side.line_ranges)[b].selected, (*left_side.filler_ranges)[b].selected,
          (*right_side.line_ranges)[b].selected, (*right_side.filler_ranges)[b].selected};
}

std::ostream& operator<<(std::ostream& out, const flags& f) {
  return out << f.ll << f.lf << f.rl << f.rf;
}

class SelectionTest : public CoreTest {
 protected:
  void SetUp() override {
    // Block 0: lines added in file 2 (left fillers on rows 2-3); block 1: a change where
    // the right side is longer (left gets a filler on row 6); block 2: a deleted line.
    set_lines(pane::left, {"a", "b", "c", "d", "e"});
    set_lines(pane::right, {"a", "x", "y", "b", "C1", "C2", "d"});
    install_difference_text("1a2,3\n3c5,6\n5d7\n");
    row_height = 10;
  }
  static int32_t y_of_row(int32_t r) { return r * 10 + 3; }
};

TEST_F(SelectionTest, ClickingALineTakesThatSide) {
  select_at(pane::right, y_of_row(1));  // right "x": the added lines are taken
  EXPECT_EQ(flags_of(0), (flags{0, 0, 1, 0}));
  select_at(pane::left, y_of_row(2));  // a left filler row: leave the lines out
  EXPECT_EQ(flags_of(0), (flags{0, 1, 0, 0}));
  EXPECT_EQ(host.repaints, 2);
}

TEST_F(SelectionTest, ClickingTheShorterSidesFillerKeepsItsOwnLines) {
  select_at(pane::left, y_of_row(4));  // left "c"
  EXPECT_EQ(flags_of(1), (flags{1, 0, 0, 0}));
  select_at(pane::left, y_of_row(5));  // the left filler facing "C2"
  EXPECT_EQ(flags_of(1), (flags{1, 1, 0, 0}));
  select_at(pane::right, y_of_row(4));  // right "C1": the right lines win, the filler goes
  EXPECT_EQ(flags_of(1), (flags{0, 0, 1, 0}));
}

TEST_F(SelectionTest, ClicksOutsideBlocksDoNothing) {
  for (int32_t r : {0, 3, 20, -1}) select_at(pane::left, y_of_row(r));
  EXPECT_EQ(host.repaints, 0);
  for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(flags_of(b), (flags{0, 0, 0, 0}));
}

TEST_F(SelectionTest, BulkCommandsNeverOverturnDecidedBlocks) {
  select_all_from(pane::left);
  for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(flags_of(b).ll, 1) << b;
  select_all_from(pane::right);  // From Left then From Right: all stay on the left
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(flags_of(b).rl, 0) << b;
    EXPECT_EQ(flags_of(b).rf, 0) << b;
  }
  unselect_all();
  for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(flags_of(b), (flags{0, 0, 0, 0}));

  // From Right, a click on a left line of block 1, From Right again: block 1 stays left.
  select_all_from(pane::right);
  select_at(pane::left, y_of_row(4));
  select_all_from(pane::right);
  EXPECT_EQ(flags_of(1), (flags{1, 0, 0, 1}));  // the right filler flag never reaches output
  EXPECT_EQ(flags_of(0).rl, 1);
  EXPECT_EQ(flags_of(2).rf, 1);
  // From Left afterwards leaves every block with the right where it was taken.
  select_all_from(pane::left);
  EXPECT_EQ(flags_of(0), (flags{0, 0, 1, 1}));
  EXPECT_EQ(flags_of(2), (flags{0, 0, 1, 1}));
}

TEST_F(SelectionTest, WithoutListsNothingHappens) {
  clear_blocks();
  select_all_from(pane::left);
  unselect_all();
  select_at(pane::left, y_of_row(1));
  EXPECT_EQ(host.repaints, 0);
}

}  // namespace
}  // namespace twincal
