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

namespace twincal {
namespace {

TEST(DifferenceParser, MoreThanTwentyBlocksAreAllKept) {
  std::string text;
  for (int i = 1; i <= 45; ++i)
    text += std::to_string(i * 3) + "c" + std::to_string(i * 3) + "\n< a\n---\n> b\n";
  const parse_result parsed = parse_difference_text(text);
  ASSERT_EQ(parsed.block_count, 45u);
  const block_lists& lists = parsed.lists;
  for (const range_list* list : {&lists.left_line_ranges, &lists.left_filler_ranges,
                                 &lists.right_line_ranges, &lists.right_filler_ranges}) {
    EXPECT_EQ(list->size(), 60u);  // grown by 20 twice past the first 20
    EXPECT_TRUE(is_range_end((*list)[45]));
  }
  for (int i = 0; i < 45; ++i) {
    EXPECT_EQ(lists.left_line_ranges[i].first, (i + 1) * 3);
    EXPECT_EQ(lists.right_line_ranges[i].last, (i + 1) * 3);
  }
  // Exactly 20 blocks still leave a RANGE_END after the last one.
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += std::to_string(i) + "d" + std::to_string(i - 1) + "\n";
  const parse_result full = parse_difference_text(twenty);
  ASSERT_EQ(full.block_count, 20u);
  EXPECT_TRUE(is_range_end(full.lists.right_filler_ranges[20]));
}

TEST(DifferenceParser, IdenticalReportGivesNoLists) {
  const parse_result parsed = parse_difference_text("Files /a/x.c and /b/x.c are identical\n");
  EXPECT_TRUE(parsed.identical);
  EXPECT_EQ(parsed.block_count, 0u);
  EXPECT_TRUE(parsed.lists.left_line_ranges.empty());
}

TEST(DifferenceParser, TextLinesNeverBecomeCommands) {
  // A long text line whose 256th character starts "12a3" was split into pieces by the old
  // reader, and the piece taken for a command.
  const std::string long_line = "< " + std::string(253, 'x') + "12a34,40" + std::string(60, 'y');
  const std::string text = "2c2\n" + long_line +
                           "\n---\n> short\n\\ No newline at end of file\n"
                           "4a5\n> 77d7 text\n";
  const parse_result parsed = parse_difference_text(text);
  ASSERT_TRUE(parsed.valid);
  ASSERT_EQ(parsed.block_count, 2u);
  EXPECT_EQ(parsed.lists.left_line_ranges[0].first, 2);
  EXPECT_EQ(parsed.lists.right_line_ranges[1].first, 5);
}

TEST(DifferenceParser, ReadsAStreamWithCrLfEnds) {
  const std::string text = "1,2c1\r\n< a\r\n< b\r\n---\r\n> c\r\n";
  std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  ASSERT_NE(stream, nullptr);
  const parse_result parsed = parse_difference_output(stream);
  (void)std::fclose(stream);
  ASSERT_TRUE(parsed.valid);
  ASSERT_EQ(parsed.block_count, 1u);
  EXPECT_EQ(parsed.lists.right_filler_ranges[0].first, 2);
  EXPECT_EQ(parsed.lists.right_filler_ranges[0].last, 2);
}

TEST(DifferenceParser, AMalformedCommandLineMakesTheOutputInvalid) {
  for (const char* text : {"12\n", "3,1c4\n", "5c\n", "99999999999c1\n", "4c4,x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_difference_text(text).valid);
  }
}

TEST(DifferenceParser, BlocksMustFitTheLoadedFiles) {
  const struct {
    const char* text;
    int32_t left, right;
    bool fits;
  } cases[] = {
      {"0a1,2\n", 0, 2, true}, {"0a1,3\n", 0, 2, false},   {"3d2\n", 3, 2, true},
      {"4d2\n", 3, 2, false},  {"3a4\n", 3, 4, true},      {"4a5\n", 3, 5, false},
      {"2,3c2\n", 3, 2, true}, {"2,3c2,4\n", 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(blocks_fit_files(parse_difference_text(c.text).lists, c.left, c.right), c.fits);
  }
}

}  // namespace
}  // namespace twincal
