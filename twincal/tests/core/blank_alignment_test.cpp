// The pass that keeps the panes aligned after a comparison made with white space ignored.

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/blank_alignment.h"

namespace twincal {
namespace {

using testing::CoreTest;

TEST(BlankLine, TheEnginesWhiteSpaceAndNothingElse) {
  const struct {
    std::string line;
    bool blank;
  } cases[] = {
      {"", true},   {" \t", true},  {"\v\f\r", true}, {"\xa0", true},
      {"\b", true}, {" x ", false}, {"\x01", false},  {"\xff", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_blank_line(c.line), c.blank) << c.line;
}

class BlankAlignmentTest : public CoreTest {
 protected:
  // Display rows of each pane: line count plus filler rows.
  static int32_t rows_of(const file_side& side) {
    int32_t rows = side.line_count;
    for (std::size_t i = 0; i < count_ranges(side.filler_ranges); ++i) {
      rows += filler_rows((*side.filler_ranges)[i]);
    }
    return rows;
  }
  static std::string block_text(std::size_t i) {
    const auto text = [](const range_record& r) {
      return is_range_none(r) ? std::string("-")
                              : std::to_string(r.first) + "," + std::to_string(r.last);
    };
    return text((*left_side.line_ranges)[i]) + " " + text((*left_side.filler_ranges)[i]) + " | " +
           text((*right_side.line_ranges)[i]) + " " + text((*right_side.filler_ranges)[i]);
  }
  static std::vector<std::string> blocks() {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < count_ranges(left_side.line_ranges); ++i)
      all.push_back(block_text(i));
    return all;
  }
};

TEST_F(BlankAlignmentTest, ABlankLineOnlyInFile1BecomesABlockOfItsOwn) {
  set_lines(pane::left, {"a", "", "b", "X"});
  set_lines(pane::right, {"a", "b", "Y"});
  install_difference_text("4c3\n");
  align_blank_lines();
  EXPECT_EQ(blocks(), (std::vector<std::string>{"2,2 - | - 2,2", "4,4 - | 3,3 -"}));
  EXPECT_TRUE(is_range_end((*right_side.filler_ranges)[2]));
  EXPECT_EQ(rows_of(left_side), rows_of(right_side));
}

TEST_F(BlankAlignmentTest, RunsOfDifferentLengthGetATrailingBlock) {
  // After the blank on the left is set apart, one right line is left over before the block.
  set_lines(pane::left, {"", "a", "X"});
  set_lines(pane::right, {"b", "c", "Y"});
  install_difference_text("3c3\n");
  align_blank_lines();
  EXPECT_EQ(blocks(),
            (std::vector<std::string>{"1,1 - | - 1,1", "- 3,3 | 2,2 -", "3,3 - | 3,3 -"}));
  EXPECT_EQ(rows_of(left_side), rows_of(right_side));

  // The mirror image, in the region after the last block.
  set_lines(pane::left, {"X", "b", "c"});
  set_lines(pane::right, {"Y", "", "a"});
  install_difference_text("1c1\n");
  align_blank_lines();
  EXPECT_EQ(blocks(),
            (std::vector<std::string>{"1,1 - | 1,1 -", "- 2,2 | 2,2 -", "3,3 - | - 4,4"}));
  EXPECT_EQ(rows_of(left_side), rows_of(right_side));
}

TEST_F(BlankAlignmentTest, NothingToDoWithoutListsOrBlocks) {
  set_lines(pane::left, {"", "a"});
  set_lines(pane::right, {"b", "a"});
  install_difference_text("Files are identical\n");
  align_blank_lines();
  EXPECT_FALSE(left_side.line_ranges.has_value());
  install_difference_text("");
  align_blank_lines();
  EXPECT_EQ(count_ranges(left_side.line_ranges), 0u);
}

TEST_F(BlankAlignmentTest, RegionEndsStayInsideTheFiles) {
  // A block that starts past the end of a side must not make the walk read past it.
  set_lines(pane::left, {"", "a"});
  set_lines(pane::right, {"b"});
  install_difference_text("9c9\n");
  align_blank_lines();
  for (std::size_t i = 0; i < count_ranges(left_side.line_ranges); ++i) {
    const range_record& l = (*left_side.line_ranges)[i];
    const range_record& r = (*right_side.line_ranges)[i];
    if (!is_range_none(l) && l.first != 9) {
      EXPECT_LE(l.last, 2) << block_text(i);
    }
    if (!is_range_none(r) && r.first != 9) {
      EXPECT_LE(r.last, 1) << block_text(i);
    }
  }
}

}  // namespace
}  // namespace twincal
