// For random pairs of files, taking every block from the left writes file 1 and taking
// every block from the right writes file 2, byte for byte, through the real engine.

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/comparison.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/selection.h"

namespace twincal {
namespace {

using plat::testkit::read_file;
using testing::CoreTest;

class MergePropertyTest : public CoreTest {};

// Lines from a small alphabet, so that the pairs share many lines and differ in runs.
std::string random_text(std::mt19937& random, std::string_view line_end) {
  static const char* const words[] = {"alpha", "beta", "", "gamma", "  delta", "alpha", "x"};
  std::string text;
  const int lines = std::uniform_int_distribution<int>(1, 40)(random);
  for (int i = 0; i < lines; ++i) {
    text += words[std::uniform_int_distribution<int>(0, 6)(random)];
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) text += std::string(300, 'w');
    text += line_end;
  }
  return text;
}

// file 2 as an edit of file 1: some lines dropped, changed or added.
std::string edited(std::mt19937& random, const std::string& text, std::string_view line_end) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(line_end, start) + line_end.size();
    const int roll = std::uniform_int_distribution<int>(0, 9)(random);
    if (roll == 0) {
      // dropped
    } else if (roll == 1) {
      out += "changed";
      out += line_end;
    } else if (roll == 2) {
      out += text.substr(start, end - start);
      out += "added";
      out += line_end;
    } else {
      out += text.substr(start, end - start);
    }
    start = end;
  }
  return out.empty() ? std::string("only").append(line_end) : out;
}

TEST_F(MergePropertyTest, AllLeftIsFile1AndAllRightIsFile2) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE(round);
    const std::string_view line_end = round % 2 == 0 ? "\n" : "\r\n";
    const std::string one = random_text(random, line_end);
    const std::string two =
        round % 3 == 0 ? random_text(random, line_end) : edited(random, one, line_end);
    const std::string path1 = temp.write_file("one.txt", one).string();
    const std::string path2 = temp.write_file("two.txt", two).string();
    ASSERT_TRUE(load_file_into_side(pane::left, path1));
    ASSERT_TRUE(load_file_into_side(pane::right, path2));
    run_comparison();
    ASSERT_EQ(not_compared, 0);
    const std::string out = (temp.dir() / "out.txt").string();

    select_all_from(pane::left);
    ASSERT_TRUE(write_merged(out));
    ASSERT_EQ(read_file(out), one);

    unselect_all();
    select_all_from(pane::right);
    ASSERT_TRUE(write_merged(out));
    ASSERT_EQ(read_file(out), two);
    const bool identical = one == two;
    EXPECT_EQ(messages.empty(), !identical);
    messages.clear();
  }
}

}  // namespace
}  // namespace twincal
