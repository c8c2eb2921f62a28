// Searches over real piece files: the cases where a search is easy to get wrong, and the
// fast block matcher against the byte-by-byte rule on data where matches straddle blocks.
#include <array>
#include <cctype>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "octiva/core/pattern_search.h"
#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::TempHomeTest;

namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

// Each byte as the search compares it: A-Z as a-z when `fold_letters`.
std::array<std::uint8_t, 256> byte_table(bool fold_letters) {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    table[b] = static_cast<std::uint8_t>(fold_letters && b >= 'A' && b <= 'Z' ? b + 32 : b);
  }
  return table;
}

// The rule itself, one candidate at a time: a start matches when each byte from it equals
// the pattern's, both with A-Z folded to a-z unless the case must match. Downward the
// first start from the caret on, upward the last one that starts before it.
std::optional<std::int64_t> reference(const std::vector<std::uint8_t>& data,
                                      const SearchRequest& r) {
  const auto n = static_cast<std::int64_t>(r.pattern.size());
  if (n == 0) return std::nullopt;
  // Plain pointers and a table, no call per byte: the data is megabytes, searched many
  // times.
  static const std::array<std::uint8_t, 256> folding_letters = byte_table(true);
  static const std::array<std::uint8_t, 256> keeping_case = byte_table(false);
  const std::uint8_t* const fold = r.match_case ? keeping_case.data() : folding_letters.data();
  const std::uint8_t* const bytes = data.data();
  const std::uint8_t* const wanted = r.pattern.data();
  const std::uint8_t first = fold[wanted[0]];
  const std::int64_t last = static_cast<std::int64_t>(data.size()) - n;
  const std::int64_t step = r.down ? 1 : -1;
  for (std::int64_t s = r.down ? std::max<std::int64_t>(r.from, 0) : std::min(r.from - 1, last);
       s >= 0 && s <= last; s += step) {
    if (fold[bytes[s]] != first) continue;
    std::int64_t i = 1;
    while (i < n && fold[bytes[s + i]] == fold[wanted[i]]) ++i;
    if (i == n) return s;
  }
  return std::nullopt;
}

class PatternSearchTest : public TempHomeTest {
 protected:
  CPieceFile& open(const std::vector<std::uint8_t>& bytes) {
    EXPECT_TRUE(file.Open(temp.write_file("data.bin", as_string(bytes)).string(), open_read_write));
    return file;
  }
  CPieceFile file;
};

TEST_F(PatternSearchTest, TheCasesOfTheRule) {
  CPieceFile& doc = open(bytes_of("abcAbc[x{xfindme"));
  struct Case {
    const char* pattern;
    bool match_case, down;
    std::int64_t from;
    std::int64_t expect;  // -1: not found
  } cases[] = {
      {"abc", true, true, 0, 0},   // a match starting at the caret
      {"abc", true, true, 1, -1},  // Abc differs in case
      {"abc", false, true, 1, 3},  // and folds without match case
      {"ABC", false, true, 0, 0},
      {"findme", true, true, 0, 10},  // one that ends on the last byte
      {"[x", false, true, 0, 6},
      {"{x", false, true, 0, 8},     // [ and { differ by the case bit but are no letters
      {"abc", false, false, 3, 0},   // upward: a match at offset 0
      {"abc", false, false, 4, 3},   // the last match that starts before the caret
      {"abc", false, false, 0, -1},  // nothing starts before offset 0
      {"findme", false, false, 16, 10},
      {"findme", false, false, 10, -1},
      {"findmex", false, true, 0, -1},
      {"", false, true, 0, -1},                  // an empty pattern finds nothing
      {"abcAbc[x{xfindme!", true, true, 0, -1},  // longer than the data
  };
  for (const Case& c : cases) {
    const SearchRequest request{bytes_of(c.pattern), c.match_case, c.down, c.from};
    const std::optional<std::int64_t> found = find_pattern(doc, request);
    EXPECT_EQ(found.value_or(-1), c.expect) << c.pattern << " from " << c.from;
  }
  // Find Next after a match continues behind it: the caret sits after the match.
  const SearchRequest again{bytes_of("bc"), false, true, 1 + 2};
  EXPECT_EQ(find_pattern(doc, again).value_or(-1), 4);
}

TEST_F(PatternSearchTest, BlocksAgreeWithTheRuleAcrossTheirEdges) {
  // 3 MiB with matches planted on both sides of block edges (of 32 KiB, 128 KiB, 256 KiB
  // and 1 MiB blocks, and of 128 KiB and 256 KiB windows that overlap by the pattern's
  // length), some of them in edited pieces, searched both ways from many carets: the short
  // searches read their own blocks, the long ones have them read ahead.
  std::mt19937 random(7);
  std::vector<std::uint8_t> data(3 * 1024 * 1024 + 123);
  for (auto& b : data) b = static_cast<std::uint8_t>('a' + random() % 4);
  const std::vector<std::uint8_t> pattern = bytes_of("dCbAdcBaDDccbbaa");
  for (std::int64_t edge :
       {32768, 131072, 131072 + 15, 262144, 262144 + 15, 524288 + 15, 1 << 20, 2 << 20, 3 << 20}) {
    for (std::int64_t back : {1, 8, 15, 16}) {
      const auto at = static_cast<std::size_t>(edge - back);
      std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  CPieceFile& doc = open(data);
  // Edits move bytes between pieces: the document, not the disk file, is searched.
  doc.Seek(5, CFile::begin);
  doc.InsertBytes(3, 'd');
  data.insert(data.begin() + 5, 3, 'd');
  doc.Seek((1 << 20) - 8, CFile::begin);
  doc.Write(pattern.data(), 4);
  std::copy(pattern.begin(), pattern.begin() + 4, data.begin() + (1 << 20) - 8);
  for (bool match_case : {false, true}) {
    for (int i = 0; i < 40; ++i) {
      const auto from = static_cast<std::int64_t>(random() % (data.size() + 1));
      for (bool down : {true, false}) {
        const SearchRequest request{pattern, match_case, down, from};
        ASSERT_EQ(find_pattern(doc, request), reference(data, request))
            << "from " << from << (down ? " down" : " up") << (match_case ? " case" : "");
      }
    }
  }
}

TEST(PatternMatcher, AgreesWithTheRuleOnEveryStart) {
  // Bytes that differ from a letter only in its case bit ('@' and '`', '[' and '{') next to
  // letters in both cases, in data long enough for the wide filters and short enough to
  // try every start and every end; patterns of many lengths, their rare bytes anywhere.
  const std::string alphabet = "aAbB@`[{!";
  std::mt19937 random(11);
  auto draw = [&](std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (auto& b : out) b = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
    return out;
  };
  for (int round = 0; round < 60; ++round) {
    std::vector<std::uint8_t> data = draw(200 + random() % 200);
    const std::vector<std::uint8_t> pattern = draw(1 + random() % 3 + (round % 4 == 0 ? 40 : 0));
    // plant copies, with their letters' cases changed, so that matches occur
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = random() % (data.size() - pattern.size());
      for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::uint8_t b = pattern[i];
        if (std::isalpha(b) != 0 && random() % 2 == 0) b ^= 0x20;
        data[at + i] = b;
      }
    }
    const auto size = static_cast<std::int64_t>(data.size());
    for (bool match_case : {false, true}) {
      const PatternMatcher matcher(pattern, match_case);
      for (std::int64_t from = 0; from <= size; ++from) {
        const SearchRequest down{pattern, match_case, true, from};
        const SearchRequest up{pattern, match_case, false, from};
        ASSERT_EQ(matcher.first(data.data(), size, from), reference(data, down).value_or(-1))
            << "round " << round << " from " << from << (match_case ? " case" : "");
        ASSERT_EQ(matcher.last(data.data(), size, from - 1), reference(data, up).value_or(-1))
            << "round " << round << " before " << from << (match_case ? " case" : "");
      }
    }
  }
}

TEST_F(PatternSearchTest, ProgressSeesTheShareAndCanStopTheSearch) {
  CPieceFile& doc = open(std::vector<std::uint8_t>(std::size_t{5} << 20, 'x'));
  for (bool down : {true, false}) {
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    const SearchRequest request{bytes_of("y"), false, down, down ? 0 : doc.GetLength()};
    EXPECT_FALSE(find_pattern(doc, request, [&](std::int64_t done, std::int64_t total) {
      seen.emplace_back(done, total);
      return seen.size() < 2;  // Escape after the second block
    }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second, doc.GetLength());
    EXPECT_GT(seen[1].first, seen[0].first);
    EXPECT_LT(seen[1].first, seen[1].second);
  }
}

}  // namespace

}  // namespace octiva
