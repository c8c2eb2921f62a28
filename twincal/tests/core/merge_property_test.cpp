// For random pairs of files, taking every block from the left writes file 1 and taking
// every block from the right writes file 2, byte for byte: through the real engine, and on
// files of raw bytes (mixed line ends, lone CRs, 0x1A, NUL) with the blocks of a plain
// line-by-line comparison made here, so that only twincal's own reading and writing decide.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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
  // Lone CRs, 0x1A and NUL bytes are text to the engine as to twincal.
  static const std::string words[] = {"alpha",
                                      "beta",
                                      "",
                                      "gamma",
                                      "  delta",
                                      "alpha",
                                      "x",
                                      "c\rd",
                                      "\x1a",
                                      "z\x1a",
                                      std::string("n\0l", 3)};
  std::string text;
  const int lines = std::uniform_int_distribution<int>(1, 40)(random);
  for (int i = 0; i < lines; ++i) {
    text += words[std::uniform_int_distribution<int>(0, 10)(random)];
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

// Lines of raw bytes: mixed LF and CR LF ends, lone CRs, 0x1A and NUL inside lines, and
// sometimes a last line without a line end.
std::string random_bytes(std::mt19937& random) {
  static const std::string pieces[] = {"a",  "b",   std::string(1, '\0'), "\x1a", "\r", "c\rd",
                                       "  ", "\xff"};
  std::string text;
  const int lines = std::uniform_int_distribution<int>(1, 30)(random);
  for (int i = 0; i < lines; ++i) {
    const int parts = std::uniform_int_distribution<int>(0, 3)(random);
    for (int p = 0; p < parts; ++p)
      text += pieces[std::uniform_int_distribution<int>(0, 7)(random)];
    const int end = std::uniform_int_distribution<int>(0, 9)(random);
    text += end < 5 ? "\n" : end < 9 ? "\r\n" : "\r\r\n";
  }
  if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
    // A last line without a line end (which may itself end in a lone CR).
    text += std::uniform_int_distribution<int>(0, 1)(random) == 0 ? "tail" : "tail\r";
  }
  return text;
}

// The lines split at LF, each with its line end: a line that differs from another only in
// its line end is a change here, so that every line kept in common has the same bytes in
// both files.
std::vector<std::string> lines_with_ends(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t next = lf == std::string::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::string range_text(std::size_t first, std::size_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "," + std::to_string(last);
}

// A normal-format difference listing of two line lists from a longest common subsequence.
std::string difference_listing(const std::vector<std::string>& a,
                               const std::vector<std::string>& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::string listing;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ++i;
      ++j;
      continue;
    }
    const std::size_t i0 = i;
    const std::size_t j0 = j;
    while ((i < n || j < m) && !(i < n && j < m && a[i] == b[j])) {
      if (j >= m || (i < n && lcs[i + 1][j] >= lcs[i][j + 1]))
        ++i;
      else
        ++j;
    }
    if (i == i0)
      listing += std::to_string(i0) + "a" + range_text(j0 + 1, j) + "\n";
    else if (j == j0)
      listing += range_text(i0 + 1, i) + "d" + std::to_string(j0) + "\n";
    else
      listing += range_text(i0 + 1, i) + "c" + range_text(j0 + 1, j) + "\n";
  }
  return listing.empty() ? std::string("Files are identical\n") : listing;
}

TEST_F(MergePropertyTest, EveryByteOfEitherFileIsWrittenBack) {
  std::mt19937 random(20261225);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const std::string one = random_bytes(random);
    const std::string two = random_bytes(random);
    const std::string path1 = temp.write_file("one.bin", one).string();
    const std::string path2 = temp.write_file("two.bin", two).string();
    ASSERT_TRUE(load_file_into_side(pane::left, path1));
    ASSERT_TRUE(load_file_into_side(pane::right, path2));
    ASSERT_EQ(left_side.line_count, static_cast<int32_t>(lines_with_ends(one).size()));
    ASSERT_EQ(right_side.line_count, static_cast<int32_t>(lines_with_ends(two).size()));
    const std::string listing = difference_listing(lines_with_ends(one), lines_with_ends(two));
    SCOPED_TRACE(listing);
    install_difference_text(listing);
    if (!sides_have_blocks()) continue;  // the same bytes
    const std::string out = (temp.dir() / "out.bin").string();

    select_all_from(pane::left);
    ASSERT_TRUE(write_merged(out));
    ASSERT_EQ(read_file(out), one);

    unselect_all();
    select_all_from(pane::right);
    ASSERT_TRUE(write_merged(out));
    ASSERT_EQ(read_file(out), two);
    ASSERT_TRUE(messages.empty());
  }
}

}  // namespace
}  // namespace twincal
