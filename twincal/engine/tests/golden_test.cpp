// Outputs kept from an earlier engine: pairs of repetitive text whose edit scripts cost
// less than twice the middle-snake search's bound of 4096 steps, so that the search
// finishes them, with the digest of the hunks that engine wrote. Changes to the way
// heavily changed stretches are found and split must leave every one of them byte for
// byte the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine_harness.h"

namespace engine::testing {
namespace {

struct Xorshift {
  std::uint64_t state;
  std::uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
};

std::uint64_t digest(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

enum Shape { kIndependent, kEdited, kRuns };

struct GoldenCase {
  std::uint64_t seed;
  Shape shape;
  std::size_t kinds;
  std::size_t old_lines, new_lines;
  std::uint64_t expected;
  std::size_t edit_every = 30;  // kEdited: one old line in this many is edited
};

// Lines drawn from `kinds` values; kEdited makes the new file an edited copy of the old
// one, kRuns adds runs of one value.
void make_pair(const GoldenCase& c, std::string& old_text, std::string& new_text) {
  Xorshift random{c.seed};
  auto line = [&] { return "value " + std::to_string(random.below(c.kinds)) + "\n"; };
  auto text = [&](std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n;) {
      if (c.shape == kRuns && random.below(40) == 0) {
        const std::string l = line();
        for (std::size_t k = random.below(30); k > 0 && i < n; --k, ++i) t += l;
        continue;
      }
      t += line();
      ++i;
    }
    return t;
  };
  old_text = text(c.old_lines);
  if (c.shape != kEdited) {
    new_text = text(c.new_lines);
    return;
  }
  new_text.clear();
  std::size_t at = 0;
  while (at < old_text.size()) {
    const std::size_t end = old_text.find('\n', at) + 1;
    switch (random.below(c.edit_every)) {
      case 0:  // deleted
        break;
      case 1:  // replaced
        new_text += line();
        break;
      case 2:  // lines inserted before it
        for (std::size_t k = 1 + random.below(4); k > 0; --k) new_text += line();
        new_text.append(old_text, at, end - at);
        break;
      default:
        new_text.append(old_text, at, end - at);
    }
    at = end;
  }
}

class GoldenOutputsTest : public EngineTest {};

TEST_F(GoldenOutputsTest, RepetitiveTextBelowTheSearchBound) {
  const GoldenCase cases[] = {
      {1, kIndependent, 2, 300, 300, 0x7bf02ec9ea33797bull},
      {2, kIndependent, 3, 1000, 1200, 0x37d7dd3c721920e3ull},
      {3, kIndependent, 5, 2000, 2000, 0x8ae3fa9436ae426eull},
      {4, kIndependent, 10, 3000, 2500, 0xbb8864ca33d52df5ull},
      {5, kIndependent, 50, 4000, 4000, 0x458450049595eb04ull},
      {6, kIndependent, 100, 4000, 3900, 0xdff984432d090300ull},
      {7, kIndependent, 20, 700, 3000, 0xddaca7f5bd4ee653ull},
      {8, kIndependent, 1000, 3000, 3000, 0x5df4ca6dd1306417ull},
      {9, kEdited, 2, 3700, 0, 0x3dd738cda39cf791ull},
      {10, kEdited, 5, 3600, 0, 0xf2658f6df08500c9ull},
      {11, kEdited, 100, 3600, 0, 0x86132d51703670eaull},
      {12, kEdited, 3000, 3600, 0, 0xb78346b008a96781ull},
      {13, kRuns, 3, 2500, 2500, 0x4a3bb3c52e65d94cull},
      {14, kRuns, 30, 4000, 4000, 0xb6351d3a950c4b62ull},
      {15, kRuns, 200, 3000, 1000, 0x6b7fc0b4a226610bull},
      // Larger pairs, edited often: the search needs more than an eighth of its steps.
      {17, kEdited, 5, 7000, 0, 0x6e4b5e4e26e091d1ull, 6},
      {18, kEdited, 50, 8000, 0, 0xbfdbfe186ad96137ull, 6},
      {20, kEdited, 3, 6000, 0, 0x7c6b0734dd87c783ull, 8},
      {16, kIndependent, 7, 6000, 2000, 0x2c759fa623272aa5ull},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.seed);
    std::string old_text, new_text;
    make_pair(c, old_text, new_text);
    const EngineRun run = compare(old_text, new_text);
    ASSERT_EQ(run.result, 1);
    // Each changed line is one marked line: the cost stays below the bound.
    std::size_t changed = 0;
    for (std::size_t at = 0; at < run.output.size();) {
      if (run.output[at] == '<' || run.output[at] == '>') ++changed;
      const std::size_t lf = run.output.find('\n', at);
      if (lf == std::string::npos) break;
      at = lf + 1;
    }
    EXPECT_LT(changed, 2u * 4096);
    EXPECT_EQ(digest(run.output), c.expected);
  }
}

}  // namespace
}  // namespace engine::testing
