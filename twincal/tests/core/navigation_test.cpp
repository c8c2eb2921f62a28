// Scrolling and the jumps between blocks.

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/commands.h"
#include "twincal/core/navigation.h"

namespace twincal {
namespace {

using testing::CoreTest;

std::vector<std::string> lines_of(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "text");
}

class NavigationTest : public CoreTest {
 protected:
  void SetUp() override {
    set_lines(pane::left, lines_of(100));
    set_lines(pane::right, lines_of(102));
    // Blocks start on display rows 11 (3 fillers), 31+3=34, 61+3=64.
    install_difference_text("10a11,13\n31c34\n61,62d63\n");
    page_rows = 20;
  }
};

TEST_F(NavigationTest, FindBlockStartCountsFillersPassed) {
  EXPECT_EQ(total_rows, 103);
  EXPECT_EQ(find_block_start(0, search_direction::next), 11);
  EXPECT_EQ(find_block_start(10, search_direction::next), 34);
  EXPECT_EQ(find_block_start(33, search_direction::next), 64);
  EXPECT_EQ(find_block_start(63, search_direction::next), NO_BLOCK);
  EXPECT_EQ(find_block_start(63, search_direction::previous), 34);
  EXPECT_EQ(find_block_start(10, search_direction::previous), NO_BLOCK);
  EXPECT_EQ(find_block_start(5, search_direction::previous), NO_BLOCK);
  clear_blocks();
  EXPECT_EQ(find_block_start(0, search_direction::next), NO_BLOCK);
}

TEST_F(NavigationTest, JumpsPutTheBlockAtTheTop) {
  next_block();
  EXPECT_EQ(top_row, 10);
  EXPECT_EQ(host.position, 11);
  next_block();
  next_block();
  EXPECT_EQ(top_row, 63);
  const int repaints = host.repaints;
  next_block();  // on the last block: nothing
  EXPECT_EQ(top_row, 63);
  EXPECT_EQ(host.repaints, repaints);
  previous_block();
  EXPECT_EQ(top_row, 33);
  last_block();
  EXPECT_EQ(top_row, 63);
  first_block();
  EXPECT_EQ(top_row, 10);
  previous_block();  // above the first block already: nothing
  EXPECT_EQ(top_row, 10);
  go_to_beginning();
  EXPECT_EQ(top_row, 0);
  previous_block();
  EXPECT_EQ(top_row, 0);
}

TEST_F(NavigationTest, FirstSkipsABlockOnRowOne) {
  set_lines(pane::left, lines_of(10));
  set_lines(pane::right, lines_of(10));
  install_difference_text("1c1\n5c5\n");
  top_row = 7;
  first_block();
  EXPECT_EQ(top_row, 4);  // the Next search from row 0 passes the block on row 1
  install_difference_text("1c1\n");
  top_row = 7;
  first_block();
  EXPECT_EQ(top_row, 7);
}

TEST_F(NavigationTest, VerticalRequestsAndKeys) {
  set_lines(pane::left, lines_of(100));
  clear_blocks();
  count_total_rows();
  go_to_end();  // 100 rows: row 100 alone at the top
  EXPECT_EQ(top_row, 99);
  EXPECT_EQ(host.position, 100);
  vertical_scroll(vertical_request::thumb_released, 1);
  EXPECT_EQ(top_row, 0);
  vertical_scroll(vertical_request::line_up);
  EXPECT_EQ(top_row, 0);
  top_row = 90;
  vertical_scroll(vertical_request::page_down);  // fewer than a page below: last row at top
  EXPECT_EQ(top_row, 99);
  EXPECT_TRUE(handle_navigation_key(VK_PAGE_UP, true));
  EXPECT_EQ(top_row, 79);
  EXPECT_TRUE(handle_navigation_key(VK_DOWN, true));
  EXPECT_EQ(top_row, 80);
  ASSERT_FALSE(host.scrolls.empty());
  EXPECT_EQ(host.scrolls.back(), std::make_pair(79, 80));
  const std::size_t scrolls = host.scrolls.size();
  vertical_scroll(vertical_request::other, 5);
  scroll_to_row(80);
  EXPECT_EQ(host.scrolls.size(), scrolls);  // nothing moved, nothing scrolled
  vertical_scroll(vertical_request::to_top);
  EXPECT_EQ(top_row, 0);
  EXPECT_FALSE(handle_navigation_key(41, true));
}

TEST_F(NavigationTest, HorizontalRequestsChangeOnePane) {
  const struct {
    horizontal_request request;
    int32_t position;
    int32_t column;
  } steps[] = {
      {horizontal_request::line_left, 0, 0},     {horizontal_request::line_right, 0, 1},
      {horizontal_request::page_right, 0, 17},   {horizontal_request::page_left, 0, 1},
      {horizontal_request::page_left, 0, 0},     {horizontal_request::thumb_released, 42, 42},
      {horizontal_request::to_right_end, 0, 79}, {horizontal_request::line_right, 0, 80},
      {horizontal_request::other, 3, 80},        {horizontal_request::to_left_end, 0, 0},
  };
  for (const auto& step : steps) {
    horizontal_scroll(pane::right, step.request, step.position);
    EXPECT_EQ(right_side.first_column, step.column);
  }
  EXPECT_EQ(left_side.first_column, 0);
  EXPECT_EQ(host.left_bar, -100);
  // The keys act on the left pane only while the pointer is over it.
  EXPECT_TRUE(handle_navigation_key(VK_END, true));
  EXPECT_EQ(left_side.first_column, 79);
  EXPECT_EQ(host.left_bar, 79);
  EXPECT_TRUE(handle_navigation_key(VK_RIGHT, false));
  EXPECT_EQ(right_side.first_column, 1);
}

TEST_F(NavigationTest, CommandIdentifiersDispatch) {
  EXPECT_TRUE(run_navigation_command(IDM_LAST));
  EXPECT_EQ(top_row, 63);
  EXPECT_TRUE(run_navigation_command(IDM_BEGINNING));
  EXPECT_EQ(top_row, 0);
  EXPECT_FALSE(run_navigation_command(IDM_DIFF));
}

}  // namespace
}  // namespace twincal
