// Over many random pairs: the engine's hunks, applied to the old text, give the new text;
// the system's `patch` accepts them as the normal format; and on pairs where no line is
// frequent enough to be set aside, the edit script is as short as a longest common
// subsequence allows, whether the middle-snake search or the bit-parallel split (for
// heavily changed stretches, or for every stretch with its bound forced low) found it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine_harness.h"
#include "engine_tuning.h"
#include "line_reading.h"
#include "normal_format_apply.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The lines of two files as numbers, equal lines with equal numbers, and how often each
// number occurs in each file.
struct NumberedLines {
  std::vector<std::size_t> a, b;
  std::vector<std::size_t> in_a, in_b;
};

NumberedLines number_lines(const Lines& a, const Lines& b) {
  NumberedLines numbered;
  std::unordered_map<std::string_view, std::size_t> numbers;
  auto number = [&](const Lines& lines, std::vector<std::size_t>& out) {
    out.reserve(lines.size());
    for (const std::string& line : lines) {
      const auto [it, added] = numbers.emplace(line, numbers.size());
      if (added) {
        numbered.in_a.push_back(0);
        numbered.in_b.push_back(0);
      }
      out.push_back(it->second);
    }
  };
  number(a, numbered.a);
  number(b, numbered.b);
  for (const std::size_t n : numbered.a) ++numbered.in_a[n];
  for (const std::size_t n : numbered.b) ++numbered.in_b[n];
  return numbered;
}

// The fewest deleted plus inserted lines, from the length of a longest common
// subsequence, found as the longest strictly rising run of positions in b taken over
// the lines of a in order, each line's matching positions in b from last to first
// (so that one line of a uses at most one of them); tails[k] is the smallest position
// in b that ends a common subsequence of k + 1 lines.
std::size_t minimal_changes(const Lines& a, const Lines& b) {
  const NumberedLines numbered = number_lines(a, b);
  std::vector<std::vector<std::size_t>> positions_in_b(numbered.in_b.size());
  for (std::size_t j = 0; j < numbered.b.size(); ++j) positions_in_b[numbered.b[j]].push_back(j);
  std::vector<std::size_t> tail_storage(b.size());
  std::size_t* const tails = tail_storage.data();  // no call per look in the halving
  std::size_t longest = 0;
  for (const std::size_t line : numbered.a) {
    const std::vector<std::size_t>& positions = positions_in_b[line];
    for (std::size_t k = positions.size(); k-- > 0;) {
      // The first tail at or after this position, by halving (a lower bound).
      const std::size_t j = positions[k];
      std::size_t low = 0, high = longest;
      while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (tails[middle] < j) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      tails[low] = j;
      if (low == longest) ++longest;
    }
  }
  return a.size() + b.size() - 2 * longest;
}

// The same number from a full longest-common-subsequence table over the lines: slow, and
// plain enough to check the oracle above against on small lists.
std::size_t minimal_changes_by_table(const Lines& a, const Lines& b) {
  std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  return a.size() + b.size() - 2 * common[0][0];
}

// No line of one file occurs more than five times in the other: then nothing is set aside
// as too frequent, and the script must be minimal.
bool nothing_frequent(const Lines& a, const Lines& b) {
  const NumberedLines numbered = number_lines(a, b);
  for (const std::size_t line : numbered.a) {
    if (numbered.in_b[line] > 5) return false;
  }
  for (const std::size_t line : numbered.b) {
    if (numbered.in_a[line] > 5) return false;
  }
  return true;
}

std::string to_disk(const std::string& text, bool crlf) {
  if (!crlf) return text;
  std::string disk;
  for (char c : text) {
    if (c == '\n') disk += '\r';
    disk += c;
  }
  return disk;
}

struct Pair {
  std::string old_text, new_text;  // memory form (LF)
  bool old_crlf = false, new_crlf = false;
};

// Few distinct lines, so that lines match in many places.
Pair random_pair(std::mt19937& rng, std::size_t max_lines) {
  static const char* const pool[] = {"a", "b", "c", "", "a ", "d d", "x\r", "e", "f", "g"};
  const std::size_t distinct = 2 + rng() % 5 + (rng() % 4 == 0 ? 3 : 0);
  auto text = [&](std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += std::string(pool[rng() % distinct]) + "\n";
    if (!t.empty() && rng() % 3 == 0) t.pop_back();  // no final line end
    return t;
  };
  Pair pair;
  pair.old_text = text(rng() % (max_lines + 1));
  if (rng() % 2 == 0) {
    pair.new_text = text(rng() % (max_lines + 1));
  } else {
    // An edited copy: changes near each other and far apart.
    Lines lines = split_lines(pair.old_text);
    if (!lines.empty() && lines.back().back() != '\n') lines.back() += '\n';
    const std::size_t edits = rng() % 5;
    for (std::size_t e = 0; e < edits; ++e) {
      const std::size_t at = lines.empty() ? 0 : rng() % (lines.size() + 1);
      if (rng() % 2 == 0 && at < lines.size()) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     std::string(pool[rng() % distinct]) + "\n");
      }
    }
    for (const std::string& l : lines) pair.new_text += l;
    if (!pair.new_text.empty() && rng() % 3 == 0) pair.new_text.pop_back();
  }
  pair.old_crlf = rng() % 4 == 0;
  pair.new_crlf = rng() % 4 == 0;
  // What the engine reads: a line "x\r" followed by its LF is "x".
  pair.old_text = memory_form(pair.old_text);
  pair.new_text = memory_form(pair.new_text);
  return pair;
}

bool ends_with_line_end(const std::string& text) {
  return text.empty() || text.back() == '\n';
}

class PropertyTest : public EngineTest {
 protected:
  void TearDown() override {
    tuning::set_search_cost_bound(-1);
    tuning::set_vector_word_rows(true);
    EngineTest::TearDown();
  }

  // Runs one pair; returns the hunks (LF form).
  std::string run_pair(const Pair& pair, const std::vector<std::string>& options) {
    const EngineRun run = compare(to_disk(pair.old_text, pair.old_crlf),
                                  to_disk(pair.new_text, pair.new_crlf), options);
    EXPECT_EQ(run.result, pair.old_text == pair.new_text ? 0 : 1);
    EXPECT_TRUE(run.messages.empty());
    return run.output;
  }

  void check_applies(const Pair& pair, const std::vector<std::string>& options,
                     bool check_minimal) {
    const std::string hunks = run_pair(pair, options);
    std::string error;
    const auto applied = apply_normal_hunks(pair.old_text, hunks, ' ', error);
    ASSERT_TRUE(applied) << error << "\nhunks:\n" << hunks;
    const std::size_t changed = applied->changed_lines;
    ASSERT_EQ(applied->text, pair.new_text) << "old:\n"
                                            << pair.old_text << "\nnew:\n"
                                            << pair.new_text << "\nhunks:\n"
                                            << hunks;
    if (check_minimal) {
      const Lines a = split_lines(pair.old_text), b = split_lines(pair.new_text);
      if (nothing_frequent(a, b)) {
        ++minimal_checked;
        ASSERT_EQ(changed, minimal_changes(a, b)) << "old:\n"
                                                  << pair.old_text << "\nnew:\n"
                                                  << pair.new_text << "\nhunks:\n"
                                                  << hunks;
      }
    }
  }

  int minimal_checked = 0;
};

// The oracle every minimality check relies on agrees with the full table, on lists from
// few values (many matches, repeated lines) and of unequal lengths, empty ones included.
TEST(MinimalChangesOracle, AgreesWithTheFullTable) {
  std::mt19937 rng(7);
  for (int n = 0; n < 3000; ++n) {
    const std::size_t values = 1 + rng() % 6;
    auto lines = [&] {
      Lines out(rng() % 25);
      for (std::string& line : out) line = std::string(1, static_cast<char>('a' + rng() % values));
      return out;
    };
    const Lines a = lines(), b = lines();
    ASSERT_EQ(minimal_changes(a, b), minimal_changes_by_table(a, b)) << "pair " << n;
  }
}

TEST_F(PropertyTest, HunksApplyAndAreMinimalOnSmallPairs) {
  std::mt19937 rng(20261224);
  for (int n = 0; n < 6000; ++n) {
    SCOPED_TRACE(n);
    check_applies(random_pair(rng, 14), {}, true);
    if (HasFatalFailure()) return;
  }
  RecordProperty("minimal_checked", minimal_checked);
  EXPECT_GT(minimal_checked, 1000);
}

// With the bound at 0 every stretch goes to the bit-parallel split, down to single lines.
TEST_F(PropertyTest, TheBitParallelSplitIsMinimalOnSmallPairs) {
  tuning::set_search_cost_bound(0);
  std::mt19937 rng(20261225);
  for (int n = 0; n < 4000; ++n) {
    SCOPED_TRACE(n);
    check_applies(random_pair(rng, 14 + 30 * (n % 3)), {}, true);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(minimal_checked, 1000);
}

// Each line at most four times in each file, so nothing is set aside: the two
// unrelated orders of the same lines cost the search far more than the default bound,
// and the split takes over, also inside the pieces it makes.
TEST_F(PropertyTest, HeavilyChangedPairsPassTheDefaultBoundAndStayMinimal) {
  std::mt19937 rng(31);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    Lines pool;
    for (int k = 0; k < 3000; ++k) pool.push_back("line " + std::to_string(k) + "\n");
    Lines a, b;
    for (int copy = 0; copy < 4; ++copy) a.insert(a.end(), pool.begin(), pool.end());
    std::shuffle(a.begin(), a.end(), rng);
    // The new file keeps a stretch of the old one in place, shuffled before and after
    // it, so that the pieces mix both ways of searching.
    b = a;
    const std::ptrdiff_t kept_from = 4000, kept_to = kept_from + std::ptrdiff_t{2000} * n;
    std::shuffle(b.begin(), b.begin() + kept_from, rng);
    std::shuffle(b.begin() + kept_to, b.end(), rng);
    Pair pair;
    for (const std::string& line : a) pair.old_text += line;
    for (const std::string& line : b) pair.new_text += line;
    check_applies(pair, {}, true);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(minimal_checked, 3);
}

// Every line of each file occurs in the other: then nothing is set aside at all.
bool every_line_in_both(const Lines& a, const Lines& b) {
  const NumberedLines numbered = number_lines(a, b);
  for (std::size_t line = 0; line < numbered.in_a.size(); ++line) {
    if (numbered.in_a[line] == 0 || numbered.in_b[line] == 0) return false;
  }
  return true;
}

// Wide stretches of lines from a few values, with and without lines that occur once in
// each file (which bound the cost of a stretch and narrow the split to a band of
// diagonals): the rows over the vector unit and one word at a time write the same
// hunks, and both scripts are minimal.
TEST_F(PropertyTest, VectorAndWordRowsAgreeAndStayMinimal) {
  std::mt19937 rng(2026);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const std::size_t values = n % 3 == 0 ? 3 : n % 3 == 1 ? 20 : 50;
    const bool with_unique = n >= 3;
    Lines a, b;
    for (std::size_t i = 0; i < 3000; ++i) a.push_back("v" + std::to_string(rng() % values) + "\n");
    for (std::size_t i = 0; i < 2600; ++i) b.push_back("v" + std::to_string(rng() % values) + "\n");
    if (with_unique) {
      // The same lines in places that mostly agree, some of them moved.
      for (std::size_t u = 0; u < 300; ++u) {
        const std::string line = "u" + std::to_string(u) + "\n";
        a.insert(a.begin() + static_cast<std::ptrdiff_t>(u * 10), line);
        const std::size_t at = rng() % 8 == 0 ? rng() % b.size() : u * 8;
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(std::min(at, b.size())), line);
      }
    }
    ASSERT_TRUE(every_line_in_both(a, b));
    Pair pair;
    for (const std::string& line : a) pair.old_text += line;
    for (const std::string& line : b) pair.new_text += line;
    const std::size_t fewest_changes = minimal_changes(a, b);
    for (const long long bound : {-1LL, 0LL}) {
      tuning::set_search_cost_bound(bound);
      tuning::set_vector_word_rows(false);
      const std::string by_words = run_pair(pair, {});
      tuning::set_vector_word_rows(true);
      check_applies(pair, {}, false);
      ASSERT_EQ(run_pair(pair, {}), by_words);
      std::string error;
      const auto applied = apply_normal_hunks(pair.old_text, by_words, ' ', error);
      ASSERT_TRUE(applied) << error;
      EXPECT_EQ(applied->changed_lines, fewest_changes);
    }
  }
}

TEST_F(PropertyTest, HunksApplyOnLargerPairsAndWithTheSpeedHeuristic) {
  std::mt19937 rng(4);
  for (int n = 0; n < 400; ++n) {
    SCOPED_TRACE(n);
    const Pair pair = random_pair(rng, 400);
    check_applies(pair, {}, false);
    check_applies(pair, {"-H"}, false);
    tuning::set_search_cost_bound(n % 4);  // frequent lines, set aside or not
    check_applies(pair, {}, false);
    tuning::set_search_cost_bound(-1);
    if (HasFatalFailure()) return;
  }
}

// Long independent texts of one to three letters, with runs of 25 equal lines here and
// there: expensive enough for the speed heuristic's early ends (after 200 steps, on a run
// of more than 20 equal lines) and its cost cap to decide where the texts are split.
TEST_F(PropertyTest, HunksApplyWhenTheSpeedHeuristicEndsSearchesEarly) {
  std::mt19937 rng(19);
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const std::size_t distinct = 1 + rng() % 3;
    const std::size_t run_every = 1 + rng() % 30;
    auto text = [&](std::size_t lines) {
      std::string t;
      for (std::size_t i = 0; i < lines; ++i) {
        if (rng() % run_every == 0) {
          for (int k = 0; k < 25; ++k) t += "r\n";
        }
        t += static_cast<char>('a' + rng() % distinct);
        t += '\n';
      }
      return t;
    };
    Pair pair;
    pair.old_text = text(200 + rng() % 3000);
    pair.new_text = text(200 + rng() % 3000);
    check_applies(pair, {"-H"}, false);
    if (HasFatalFailure()) return;
  }
}

// Files of random bytes with mixed line ends, lone CRs, 0x1A and NUL bytes: read as text
// (-a), lines end only at LF, so the hunks apply to the files' lines as the merge tool
// counts them, and the script stays minimal.
TEST_F(PropertyTest, EveryByteButTheLineEndIsText) {
  static const std::string_view pieces[] = {"a",    "b",  "\r", "\x1a",  std::string_view("\0", 1),
                                            "\r\n", "\n", "\n", "\r\r\n"};
  std::mt19937 rng(20261226);
  for (int n = 0; n < 3000; ++n) {
    SCOPED_TRACE(n);
    auto bytes = [&] {
      std::string b;
      for (std::size_t k = rng() % 40; k > 0; --k) {
        const std::size_t p = rng() % std::size(pieces);
        b.append(pieces[p]);
      }
      return b;
    };
    const std::string old_bytes = bytes();
    const std::string new_bytes = rng() % 3 == 0 ? old_bytes + bytes() : bytes();
    const EngineRun run = compare(old_bytes, new_bytes, {"-a"});
    const std::string old_text = memory_form(old_bytes), new_text = memory_form(new_bytes);
    ASSERT_EQ(run.result, old_text == new_text ? 0 : 1);
    std::string error;
    const auto applied = apply_normal_hunks(old_text, run.output, ' ', error);
    ASSERT_TRUE(applied) << error << "\nhunks:\n" << run.output;
    ASSERT_EQ(applied->text, new_text) << "hunks:\n" << run.output;
    const Lines a = split_lines(old_text), b = split_lines(new_text);
    if (nothing_frequent(a, b)) {
      ++minimal_checked;
      ASSERT_EQ(applied->changed_lines, minimal_changes(a, b)) << "hunks:\n" << run.output;
    }
  }
  EXPECT_GT(minimal_checked, 1000);
}

TEST_F(PropertyTest, PatchAcceptsTheNormalFormat) {
  if (std::system("patch --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no patch program";
  std::mt19937 rng(77);
  int patched = 0;
  while (patched < 500) {
    const Pair pair = random_pair(rng, 30);
    if (!ends_with_line_end(pair.old_text) || !ends_with_line_end(pair.new_text)) continue;
    if (pair.old_text == pair.new_text) continue;
    SCOPED_TRACE(patched);
    const std::string hunks = run_pair(pair, {});
    const std::filesystem::path old_path = temp.write_file("patch-old.txt", pair.old_text);
    const std::filesystem::path diff_path = temp.write_file("patch.diff", hunks);
    const std::filesystem::path result_path = temp.dir() / "patch-result.txt";
    const std::string command = "patch --normal --quiet --force -o '" + result_path.string() +
                                "' '" + old_path.string() + "' < '" + diff_path.string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "hunks:\n" << hunks;
    ASSERT_EQ(plat::testkit::read_file(result_path), pair.new_text) << "hunks:\n" << hunks;
    ++patched;
  }
}

}  // namespace
}  // namespace engine::testing
