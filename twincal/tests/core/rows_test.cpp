// Display rows, the row count, expanded lines and what each pane row shows.

#include <random>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/display_state.h"
#include "twincal/core/selection.h"

namespace twincal {
namespace {

using testing::CoreTest;

std::vector<std::string> numbered(int n, const char* prefix) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

class RowsTest : public CoreTest {
 protected:
  void SetUp() override {
    // Left: 6 lines; right: 2 lines added after left 1, left 4 deleted, 6 changed to two.
    set_lines(pane::left, numbered(6, "L"));
    set_lines(pane::right, {"L1", "R1", "R2", "L2", "L3", "L5", "X", "Y"});
    install_difference_text("1a2,3\n4d5\n6c7,8\n");
  }
};

TEST_F(RowsTest, RowToLineWalksTheFillerRanges) {
  // Left pane: L1, filler, filler, L2, L3, L4, L5, L6, filler.
  const int32_t left_rows[] = {0, FILLER_ROW, FILLER_ROW, 1, 2, 3, 4, 5, FILLER_ROW};
  for (int32_t r = 0; r < 9; ++r)
    EXPECT_EQ(row_to_line(r, left_side.filler_ranges), left_rows[r]) << r;
  // Right pane: L1 R1 R2 L2 L3 filler L5 X Y.
  const int32_t right_rows[] = {0, 1, 2, 3, 4, FILLER_ROW, 5, 6, 7};
  for (int32_t r = 0; r < 9; ++r) {
    EXPECT_EQ(row_to_line(r, right_side.filler_ranges), right_rows[r]) << r;
  }
  EXPECT_EQ(row_to_line(7, std::nullopt), 7);
}

TEST_F(RowsTest, BlockOfRowFindsTheHoldingBlock) {
  EXPECT_EQ(block_of_row(left_side, 1, true), 0);
  EXPECT_EQ(block_of_row(left_side, 2, true), 0);
  EXPECT_EQ(block_of_row(left_side, 8, true), 2);
  EXPECT_EQ(block_of_row(left_side, 3, true), NO_BLOCK);
  EXPECT_EQ(block_of_row(left_side, 3, false), 1);  // line index 3 is L4
  EXPECT_EQ(block_of_row(left_side, 5, false), 2);
  EXPECT_EQ(block_of_row(left_side, 0, false), NO_BLOCK);
  EXPECT_EQ(block_of_row(right_side, 5, true), 1);
  EXPECT_EQ(block_of_row(right_side, 1, false), 0);
  EXPECT_EQ(block_of_row(right_side, 3, false), NO_BLOCK);
}

TEST_F(RowsTest, TotalRowsCountsTheLeftFillers) {
  EXPECT_EQ(total_rows, 9);
  EXPECT_EQ(host.range, 9);
  clear_blocks();
  count_total_rows();
  EXPECT_EQ(total_rows, 6);
  reset_sides();
  count_total_rows();
  EXPECT_EQ(total_rows, 0);  // no file on the left is no rows, not -1
}

TEST_F(RowsTest, PaneRowsCarryFillsAndText) {
  (*right_side.line_ranges)[0].selected = 1;
  (*left_side.filler_ranges)[2].selected = 1;
  top_row = 0;
  const pane_row filler = describe_pane_row(pane::left, 1);
  EXPECT_EQ(filler.what, pane_row::kind::filler);
  EXPECT_EQ(filler.fill, row_fill::yellow);
  EXPECT_TRUE(filler.text.empty());
  EXPECT_EQ(describe_pane_row(pane::left, 8).fill, row_fill::cyan);
  EXPECT_EQ(describe_pane_row(pane::left, 5).fill, row_fill::green);  // L4, deleted
  EXPECT_EQ(describe_pane_row(pane::left, 0).fill, row_fill::none);
  EXPECT_EQ(describe_pane_row(pane::right, 1).fill, row_fill::cyan);
  EXPECT_EQ(describe_pane_row(pane::right, 1).text, "R1");
  EXPECT_EQ(describe_pane_row(pane::left, 9).what, pane_row::kind::beyond);
  top_row = 3;
  EXPECT_EQ(describe_pane_row(pane::left, 0).text, "L2");

  // Line numbers stay in place while the text scrolls; a filler row never shows one.
  show_line_numbers = true;
  left_side.first_column = 5;
  EXPECT_EQ(describe_pane_row(pane::left, 0).text, "2       ");
  left_side.first_column = 1;
  EXPECT_EQ(describe_pane_row(pane::left, 0).text, "2       2");
  top_row = 0;
  EXPECT_TRUE(describe_pane_row(pane::left, 1).text.empty());
  EXPECT_EQ(fill_color(row_fill::yellow).blue, 0);
}

TEST_F(RowsTest, ASideWithoutLinesDrawsNothing) {
  reset_sides();
  EXPECT_EQ(describe_pane_row(pane::right, 0).what, pane_row::kind::beyond);
}

TEST(ExpandLine, Table) {
  const struct {
    std::string line;
    int32_t tabs;
    bool doubling;
    std::string shown;
  } cases[] = {
      {"ab\tc", 4, true, "ab    c"},  // a fixed width, not the next tab stop
      {"\tx", 0, true, "x"},
      {"\tx", -3, true, "x"},
      {"a&b", 8, true, "a&&b"},
      {"a&b", 8, false, "a&b"},
      {"page\f", 8, true, "page"},
      {"del\x7f", 8, true, "del"},
      {"two\x01\x02", 8, true, "two\x01"},  // only the last one goes
      {"space ", 8, true, "space "},
      {"tab\t", 8, true, "tab" + std::string(8, ' ')},
      {"", 8, true, ""},
      {std::string(300, 'x'), 8, true, std::string(255, 'x')},
      {std::string(250, 'x') + "\t\t", 8, true, std::string(250, 'x') + "     "},
      {std::string(254, 'x') + "&", 8, true, std::string(254, 'x')},
      {std::string(254, 'x') + "&", 8, false, std::string(254, 'x') + "&"},
      {std::string(254, 'x') + "\x05" + "y", 8, false, std::string(254, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tab_size = c.tabs;
    EXPECT_EQ(expand_line(c.line, EXPANDED_LINE_ROOM, c.doubling), c.shown);
  }
  tab_size = DEFAULT_TAB_SIZE;
}

TEST(DisplayArithmetic, PageRowsAndExposedStrip) {
  row_height = 10;
  EXPECT_EQ(compute_page_rows(215, 15), 21);
  page_rows = 21;
  const pixel_strip up = exposed_strip(10, 7, 200);
  EXPECT_EQ(up.top, 0);
  EXPECT_EQ(up.bottom, 30);
  const pixel_strip down = exposed_strip(7, 10, 200);
  EXPECT_EQ(down.top, (21 + 7 - 10 - 2) * 10 - 1);
  EXPECT_EQ(down.bottom, 200);
  row_height = 0;
  EXPECT_EQ(compute_page_rows(215, 15), 1);
  reset_display_state();
  row_height = 16;
}

}  // namespace
}  // namespace twincal

namespace twincal {
namespace {

// A random listing of ascending blocks between files of `left` and `right` lines.
std::string random_listing(std::mt19937& random, int32_t& left, int32_t& right) {
  std::string text;
  int32_t l = 0;
  int32_t r = 0;
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int block = pick(0, 30); block > 0; --block) {
    const int common = pick(0, 4);  // equal lines between blocks
    l += common;
    r += common;
    const int kind = pick(0, 2);
    const int a = pick(1, 4);
    const int b = pick(1, 4);
    if (kind == 0) {
      text += std::to_string(l) + "a" + std::to_string(r + 1) + "," + std::to_string(r + b) + "\n";
      r += b;
    } else if (kind == 1) {
      text += std::to_string(l + 1) + "," + std::to_string(l + a) + "d" + std::to_string(r) + "\n";
      l += a;
    } else {
      text += std::to_string(l + 1) + "," + std::to_string(l + a) + "c" + std::to_string(r + 1) +
              "," + std::to_string(r + b) + "\n";
      l += a;
      r += b;
    }
    l += 1;
    r += 1;
  }
  left = l + pick(0, 3);
  right = r + (left - l);
  return text;
}

class PageRowsTest : public testing::CoreTest {};

TEST_F(PageRowsTest, APageInOneWalkMatchesRowByRow) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    int32_t left = 0;
    int32_t right = 0;
    const std::string listing = random_listing(random, left, right);
    SCOPED_TRACE(listing);
    set_lines(pane::left, std::vector<std::string>(static_cast<std::size_t>(left), "l"));
    set_lines(pane::right, std::vector<std::string>(static_cast<std::size_t>(right), "r"));
    install_difference_text(listing);
    if (round % 5 == 0) clear_blocks();
    select_all_from(round % 2 == 0 ? pane::left : pane::right);
    for (const pane which : {pane::left, pane::right}) {
      for (top_row = 0; top_row <= total_rows; top_row += 3) {
        const std::vector<pane_row> page = describe_pane_rows(which, 1, 25);
        std::size_t i = 0;
        for (; i < 25; ++i) {
          const pane_row one = describe_pane_row(which, static_cast<int32_t>(i) + 1);
          if (one.what == pane_row::kind::beyond) break;
          ASSERT_LT(i, page.size());
          EXPECT_EQ(page[i].what, one.what);
          EXPECT_EQ(page[i].line_index, one.line_index);
          EXPECT_EQ(page[i].block, one.block);
          EXPECT_EQ(page[i].fill, one.fill);
          EXPECT_EQ(page[i].text, one.text);
        }
        EXPECT_EQ(page.size(), i);
      }
    }
  }
}

}  // namespace
}  // namespace twincal
