#include "twincal/core/difference_parser.h"

#include <string>

#include <gtest/gtest.h>

namespace twincal {
namespace {

struct block {
  range_record left_lines, left_fillers, right_lines, right_fillers;
};

bool same(const range_record& a, const range_record& b) {
  return a.first == b.first && a.last == b.last && a.selected == b.selected;
}

block block_at(const parse_result& parsed, std::size_t i) {
  return {parsed.lists.left_line_ranges[i], parsed.lists.left_filler_ranges[i],
          parsed.lists.right_line_ranges[i], parsed.lists.right_filler_ranges[i]};
}

struct decoding_case {
  const char* command;
  block expected;
};

constexpr range_record none = RANGE_NONE;

TEST(DifferenceParser, DecodesEachCommandKind) {
  const decoding_case cases[] = {
      {"0a1,2", {none, {1, 2, 0}, {1, 2, 0}, none}},
      {"1,3d0", {{1, 3, 0}, none, none, {1, 3, 0}}},
      {"5,7c5,6", {{5, 7, 0}, none, {5, 6, 0}, {7, 7, 0}}},
      {"5,6c5,8", {{5, 6, 0}, {7, 8, 0}, {5, 8, 0}, none}},
      {"4c4", {{4, 4, 0}, none, {4, 4, 0}, none}},
      {"7a8", {none, {8, 8, 0}, {8, 8, 0}, none}},
      {"3d2", {{3, 3, 0}, none, none, {3, 3, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const parse_result parsed = parse_difference_text(std::string(c.command) + "\n< x\n");
    ASSERT_TRUE(parsed.valid);
    ASSERT_FALSE(parsed.identical);
    ASSERT_EQ(parsed.block_count, 1u);
    const block b = block_at(parsed, 0);
    EXPECT_TRUE(same(b.left_lines, c.expected.left_lines));
    EXPECT_TRUE(same(b.left_fillers, c.expected.left_fillers));
    EXPECT_TRUE(same(b.right_lines, c.expected.right_lines));
    EXPECT_TRUE(same(b.right_fillers, c.expected.right_fillers));
    EXPECT_TRUE(is_range_end(parsed.lists.left_line_ranges[1]));
  }
}

}  // namespace
}  // namespace twincal
