// Changes within lines: the marks of a pair of lines, and of the rows of a block.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/line_marks.h"

namespace twincal {
namespace {

using testing::CoreTest;

// The marked characters of `text`, as the text with the others replaced by '.'.
std::string shown(std::string_view text, const std::vector<char_span>& spans) {
  std::string out(text.size(), '.');
  for (const char_span& span : spans) {
    for (int32_t i = span.first; i < span.last; ++i)
      out[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  }
  return out;
}

TEST(LineMarks, SmallPairs) {
  const std::string long_left(200, 'a');
  std::string long_right;
  for (int i = 0; i < 200; ++i) long_right += i % 2 == 0 ? 'a' : 'b';
  const struct {
    const char* name;
    std::string left, right;
    mark_rules rules;
    std::string left_marks, right_marks;
  } cases[] = {
      {"one word", "int size = 1;", "int count = 1;", {}, "....size.....", "....count....."},
      {"added at the end", "abc", "abcdef", {}, "...", "...def"},
      {"equal", "same", "same", {}, "....", "...."},
      {"one empty", "", "new", {}, "", "new"},
      {"case", "Value", "value", {}, "V....", "v...."},
      {"case ignored", "Value", "vaLue", {true, false, false}, ".....", "....."},
      // Tabs are compared as the pane shows them (expanded to spaces by the caller).
      {"white space ignored", "a  b", "a b", {false, true, false}, "....", "..."},
      {"white space kept", "a  b", "a b", {}, ".. .", "..."},
      {"amount of white space", "a    b c", "a b  c", {false, false, true}, "........", "......"},
      {"amount, not presence", "ab", "a b", {false, false, true}, "..", ". ."},
      // Past the cost bound everything between the common start and end is marked.
      {"past the bound",
       "x" + long_left + "y",
       "x" + long_right + "y",
       {},
       ".." + std::string(199, 'a') + ".",
       ".." + long_right.substr(1) + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const pair_marks marks = mark_pair(c.left, c.right, c.rules);
    EXPECT_EQ(shown(c.left, marks.left), c.left_marks);
    EXPECT_EQ(shown(c.right, marks.right), c.right_marks);
  }
}

// Marks and edits agree: the unmarked characters of each side are the same sequence.
TEST(LineMarks, UnmarkedCharactersAreCommon) {
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    std::string left;
    std::string right;
    const int n = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < n; ++i) {
      const char c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 3)(random));
      const int roll = std::uniform_int_distribution<int>(0, 9)(random);
      if (roll != 0) left += c;
      if (roll != 1) right += roll == 2 ? 'z' : c;
    }
    const pair_marks marks = mark_pair(left, right, {});
    const auto unmarked = [](const std::string& text, const std::vector<char_span>& spans) {
      std::string kept;
      std::size_t s = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        while (s < spans.size() && static_cast<std::size_t>(spans[s].last) <= i) ++s;
        const bool marked = s < spans.size() && static_cast<std::size_t>(spans[s].first) <= i;
        if (!marked) kept += text[i];
      }
      return kept;
    };
    ASSERT_EQ(unmarked(left, marks.left), unmarked(right, marks.right)) << left << " / " << right;
  }
}

class PaneMarksTest : public CoreTest {};

TEST_F(PaneMarksTest, LinesOfABlockArePairedByPosition) {
  set_lines(pane::left, {"same", "old one", "old two", "end"});
  set_lines(pane::right, {"same", "new one", "end"});
  install_difference_text("2,3c2\n");
  tab_size = 2;
  const std::vector<pane_row> left = describe_pane_rows(pane::left, 0, 4);
  const std::vector<pane_row> right = describe_pane_rows(pane::right, 0, 4);
  ASSERT_EQ(left.size(), 4u);
  ASSERT_EQ(right.size(), 4u);
  EXPECT_TRUE(pane_row_marks(pane::left, left[0]).empty());  // outside the block
  EXPECT_EQ(pane_row_marks(pane::left, left[1]), (std::vector<char_span>{{0, 3}}));
  EXPECT_EQ(pane_row_marks(pane::right, right[1]), (std::vector<char_span>{{0, 3}}));
  EXPECT_TRUE(pane_row_marks(pane::left, left[2]).empty());    // no partner
  EXPECT_TRUE(pane_row_marks(pane::right, right[2]).empty());  // a filler

  // Scrolled and numbered rows carry the marks with them.
  left_side.first_column = 1;
  show_line_numbers = true;
  const pane_row row = describe_pane_row(pane::left, 1);
  EXPECT_EQ(row.text, "2       ld one");
  EXPECT_EQ(pane_row_marks(pane::left, row), (std::vector<char_span>{{8, 10}}));

  compare_options.changes_within_lines = false;
  EXPECT_TRUE(pane_row_marks(pane::left, row).empty());
}

TEST_F(PaneMarksTest, TabsAreMarkedAsTheyAreShown) {
  set_lines(pane::left, {"a\tb"});
  set_lines(pane::right, {"a b"});
  install_difference_text("1c1\n");
  tab_size = 4;
  const pane_row left = describe_pane_row(pane::left, 0);
  EXPECT_EQ(left.text, "a    b");
  EXPECT_EQ(pane_row_marks(pane::left, left), (std::vector<char_span>{{2, 5}}));
  // Compress spaces compares without white space: nothing left to mark.
  compress_spaces = true;
  EXPECT_TRUE(pane_row_marks(pane::left, describe_pane_row(pane::left, 0)).empty());
}

}  // namespace
}  // namespace twincal
