#include "octiva/core/pattern_search.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define OCTIVA_SEARCH_AVX2 1
#endif

#include "octiva/core/document_read_ahead.h"
#include "octiva/core/piece_file.h"

namespace octiva {

namespace {

// Small enough that a block read into memory is still in the core's cache while it is
// matched (reading and matching a block each touch it once); large enough that the
// per-block costs (a read call, a progress check) vanish next to the matching. Escape is
// seen after every block, so within well under a millisecond.
constexpr std::int64_t block_size = 128 << 10;
// With worker threads reading ahead the blocks are read on other cores anyway; larger
// ones halve the hand-overs between the threads, which then cost more than the cache.
constexpr std::int64_t read_ahead_block_size = 256 << 10;

bool same_at(const std::uint8_t* at, const std::uint8_t* pattern, std::size_t n,
             const std::uint8_t* fold, bool match_case) {
  if (match_case) return std::memcmp(at, pattern, n) == 0;
  for (std::size_t i = 0; i < n; ++i)
    if (fold[at[i]] != pattern[i]) return false;
  return true;
}

}  // namespace

PatternMatcher::PatternMatcher(const std::vector<std::uint8_t>& pattern, bool match_case)
    : match_case_(match_case) {
  for (int b = 0; b < 256; ++b) {
    const bool upper = b >= 'A' && b <= 'Z';
    fold_[b] = static_cast<std::uint8_t>(!match_case && upper ? b + ('a' - 'A') : b);
  }
  pattern_.reserve(pattern.size());
  for (std::uint8_t b : pattern) pattern_.push_back(fold(b));
}

bool PatternMatcher::matches_at(const std::uint8_t* at) const {
  return same_at(at, pattern_.data(), pattern_.size(), fold_, match_case_);
}

std::uint8_t PatternMatcher::other_case(std::uint8_t folded) const {
  return !match_case_ && folded >= 'a' && folded <= 'z'
             ? static_cast<std::uint8_t>(folded - ('a' - 'A'))
             : folded;
}

// Candidates are found sixteen at a time: a start is worth comparing only where both the
// pattern's first and its last byte stand in place (in either case when letters fold).
// On ordinary data that leaves a few starts per thousand bytes to compare in full.
#ifdef __SSE2__
namespace {

struct EndBytes {
  __m128i first, first_other, last, last_other;
};

unsigned candidates(const EndBytes& ends, const std::uint8_t* at, std::int64_t n) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
  const __m128i first =
      _mm_or_si128(_mm_cmpeq_epi8(x, ends.first), _mm_cmpeq_epi8(x, ends.first_other));
  const __m128i last =
      _mm_or_si128(_mm_cmpeq_epi8(y, ends.last), _mm_cmpeq_epi8(y, ends.last_other));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first, last)));
}

}  // namespace
#endif

#ifdef OCTIVA_SEARCH_AVX2
namespace {

// A second candidate filter, 32 starts at a time, where the processor has AVX2 (checked
// once at run time; the build itself assumes only SSE2). It tests two of the pattern's
// bytes: its last and the rarest-looking of the others. A letter is tested in both cases
// at once: setting bit 5 of a byte gives the small letter exactly when it is that letter
// in either case.
struct Avx2Scan {
  const std::uint8_t* pattern;
  std::size_t n;
  const std::uint8_t* fold;
  bool match_case;
  std::int64_t at_a, at_b;  // the pattern's indices of the two bytes tested
  std::uint8_t byte_a, bits_a, byte_b, bits_b;
};

bool have_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2") != 0;
  return yes;
}

// How common a byte tends to be in documents, smaller for rarer; only steers which byte
// the filter tests.
int commonness(std::uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return 3;
  if ((byte >= '0' && byte <= '9') || byte == ' ' || byte == 0) return 2;
  return 1;
}

Avx2Scan avx2_scan(const std::vector<std::uint8_t>& pattern, const std::uint8_t* fold,
                   bool match_case) {
  const std::size_t n = pattern.size();
  std::size_t a = n - 1;
  for (std::size_t i = n - 1; i-- > 0;)
    if (commonness(pattern[i]) < commonness(pattern[a])) a = i;
  const std::size_t b = a == n - 1 ? 0 : n - 1;
  auto bits = [&](std::uint8_t folded) {
    return static_cast<std::uint8_t>(!match_case && folded >= 'a' && folded <= 'z' ? 0x20 : 0);
  };
  return Avx2Scan{pattern.data(),
                  n,
                  fold,
                  match_case,
                  static_cast<std::int64_t>(a),
                  static_cast<std::int64_t>(b),
                  pattern[a],
                  bits(pattern[a]),
                  pattern[b],
                  bits(pattern[b])};
}

// The places among 32 holding `byte` (or, with bit 5 in `bits`, its other case), as
// bytes of all ones.
__attribute__((target("avx2"))) inline __m256i holding(const std::uint8_t* at, __m256i byte,
                                                       __m256i bits) {
  const __m256i x = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), bits);
  return _mm256_cmpeq_epi8(x, byte);
}

// The two tested bytes of a scan over `data`: where they lie from a start, and each byte
// and its case bit in all 32 lanes.
struct Avx2Tested {
  const std::uint8_t* a;
  const std::uint8_t* b;
  __m256i byte_a, bits_a, byte_b, bits_b;
};

__attribute__((target("avx2"))) inline Avx2Tested tested_bytes(const Avx2Scan& s,
                                                               const std::uint8_t* data) {
  return {data + s.at_a,
          data + s.at_b,
          _mm256_set1_epi8(static_cast<char>(s.byte_a)),
          _mm256_set1_epi8(static_cast<char>(s.bits_a)),
          _mm256_set1_epi8(static_cast<char>(s.byte_b)),
          _mm256_set1_epi8(static_cast<char>(s.bits_b))};
}

// The starts among the 64 from `base` where both tested bytes hold, one bit a start; the
// rarer-looking byte first: most of the time it rules out all 64 starts alone.
__attribute__((target("avx2"))) inline std::uint64_t candidates(const Avx2Tested& t,
                                                                std::int64_t base) {
  const __m256i a0 = holding(t.a + base, t.byte_a, t.bits_a);
  const __m256i a1 = holding(t.a + base + 32, t.byte_a, t.bits_a);
  const __m256i any = _mm256_or_si256(a0, a1);
  if (_mm256_testz_si256(any, any) != 0) return 0;
  const __m256i m0 = _mm256_and_si256(a0, holding(t.b + base, t.byte_b, t.bits_b));
  const __m256i m1 = _mm256_and_si256(a1, holding(t.b + base + 32, t.byte_b, t.bits_b));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(m0)) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m1))) << 32;
}

// Downward from `from` while 64 starts fit before `last_start`; `stop` gets where the
// narrower loops go on.
__attribute__((target("avx2"))) std::int64_t first_avx2(const Avx2Scan& s, const std::uint8_t* data,
                                                        std::int64_t from, std::int64_t last_start,
                                                        std::int64_t& stop) {
  const Avx2Tested tested = tested_bytes(s, data);
  std::int64_t pos = from;
  for (; pos + 63 <= last_start; pos += 64) {
    std::uint64_t bits = candidates(tested, pos);
    for (; bits != 0; bits &= bits - 1) {
      const std::int64_t at = pos + __builtin_ctzll(bits);
      if (same_at(data + at, s.pattern, s.n, s.fold, s.match_case)) return at;
    }
  }
  stop = pos;
  return -1;
}

// Upward from `from` (the last start tested) while 64 starts fit at or after 0; `stop`
// gets where the narrower loops go on.
__attribute__((target("avx2"))) std::int64_t last_avx2(const Avx2Scan& s, const std::uint8_t* data,
                                                       std::int64_t from, std::int64_t& stop) {
  const Avx2Tested tested = tested_bytes(s, data);
  std::int64_t pos = from;
  for (; pos >= 63; pos -= 64) {
    const std::int64_t base = pos - 63;
    std::uint64_t bits = candidates(tested, base);
    while (bits != 0) {
      const int bit = 63 - __builtin_clzll(bits);
      if (same_at(data + base + bit, s.pattern, s.n, s.fold, s.match_case)) return base + bit;
      bits &= ~(std::uint64_t{1} << bit);
    }
  }
  stop = pos;
  return -1;
}

}  // namespace
#endif

std::int64_t PatternMatcher::first(const std::uint8_t* data, std::int64_t size,
                                   std::int64_t from) const {
  const std::int64_t n = length();
  if (n == 0 || from < 0 || size - from < n) return -1;
  const std::int64_t last_start = size - n;
  std::int64_t pos = from;
#ifdef OCTIVA_SEARCH_AVX2
  if (have_avx2()) {
    const std::int64_t hit =
        first_avx2(avx2_scan(pattern_, fold_, match_case_), data, pos, last_start, pos);
    if (hit >= 0) return hit;
  }
#endif
#ifdef __SSE2__
  const EndBytes ends{_mm_set1_epi8(static_cast<char>(pattern_.front())),
                      _mm_set1_epi8(static_cast<char>(other_case(pattern_.front()))),
                      _mm_set1_epi8(static_cast<char>(pattern_.back())),
                      _mm_set1_epi8(static_cast<char>(other_case(pattern_.back())))};
  for (; pos + 15 <= last_start; pos += 16) {
    for (unsigned mask = candidates(ends, data + pos, n); mask != 0; mask &= mask - 1) {
      const std::int64_t at = pos + __builtin_ctz(mask);
      if (matches_at(data + at)) return at;
    }
  }
#endif
  for (; pos <= last_start; ++pos)
    if (matches_at(data + pos)) return pos;
  return -1;
}

std::int64_t PatternMatcher::last(const std::uint8_t* data, std::int64_t size,
                                  std::int64_t last_start) const {
  const std::int64_t n = length();
  if (n == 0) return -1;
  std::int64_t pos = std::min(last_start, size - n);
#ifdef OCTIVA_SEARCH_AVX2
  if (have_avx2()) {
    const std::int64_t hit = last_avx2(avx2_scan(pattern_, fold_, match_case_), data, pos, pos);
    if (hit >= 0) return hit;
  }
#endif
#ifdef __SSE2__
  const EndBytes ends{_mm_set1_epi8(static_cast<char>(pattern_.front())),
                      _mm_set1_epi8(static_cast<char>(other_case(pattern_.front()))),
                      _mm_set1_epi8(static_cast<char>(pattern_.back())),
                      _mm_set1_epi8(static_cast<char>(other_case(pattern_.back())))};
  for (; pos >= 15; pos -= 16) {
    const std::int64_t base = pos - 15;
    for (unsigned mask = candidates(ends, data + base, n); mask != 0;) {
      const int bit = 31 - __builtin_clz(mask);
      if (matches_at(data + base + bit)) return base + bit;
      mask &= ~(1u << bit);
    }
  }
#endif
  for (; pos >= 0; --pos)
    if (matches_at(data + pos)) return pos;
  return -1;
}

namespace {

// The blocks a downward search from `start` reads, in order: each holds `size`
// starts and the n - 1 bytes the last of them needs.
std::vector<BlockRange> blocks_down(std::int64_t start, std::int64_t length, std::int64_t n,
                                    std::int64_t size) {
  std::vector<BlockRange> blocks;
  for (std::int64_t pos = start; pos + n <= length; pos += size)
    blocks.push_back({pos, std::min(pos + size + n - 1, length)});
  return blocks;
}

// The blocks an upward search reads, in order, when its last candidate starts at `limit`:
// each ends with its last candidate's last byte.
std::vector<BlockRange> blocks_up(std::int64_t limit, std::int64_t n, std::int64_t size) {
  std::vector<BlockRange> blocks;
  while (limit >= 0) {
    const std::int64_t hi = limit + n;
    const std::int64_t lo = std::max<std::int64_t>(hi - (size + n - 1), 0);
    blocks.push_back({lo, hi});
    limit = lo - 1;
  }
  return blocks;
}

}  // namespace

std::optional<std::int64_t> find_pattern(CPieceFile& document, const SearchRequest& request,
                                         const SearchProgress& progress) {
  const PatternMatcher matcher(request.pattern, request.match_case);
  const std::int64_t n = matcher.length();
  const std::int64_t length = document.GetLength();
  if (n == 0 || n > length) return std::nullopt;

  if (request.down) {
    const std::int64_t start = std::max<std::int64_t>(request.from, 0);
    const std::int64_t total = std::max<std::int64_t>(length - start, 0);
    const int workers = DocumentReadAhead::WorkersFor(total);
    std::vector<BlockRange> blocks =
        blocks_down(start, length, n, workers > 0 ? read_ahead_block_size : block_size);
    DocumentReadAhead reader(document, blocks, workers);
    for (const BlockRange& block : blocks) {
      const std::span<const std::uint8_t> bytes = reader.Next();
      const auto got = static_cast<std::int64_t>(bytes.size());
      const std::int64_t hit = matcher.first(bytes.data(), got);
      if (hit >= 0) return block.begin + hit;
      // A short read means the document ended early: no bytes from before this block
      // are ever moved into the window.
      if (got < block.end - block.begin || got < n) return std::nullopt;
      const std::int64_t searched = block.end - (n - 1) - start;
      if (progress && !progress(searched, total)) return std::nullopt;
    }
    return std::nullopt;
  }

  // Upward: candidates start at most at from - 1 and where the whole pattern fits.
  const std::int64_t limit = std::min(request.from - 1, length - n);
  const std::int64_t total = std::max<std::int64_t>(limit + 1, 0);
  const int workers = DocumentReadAhead::WorkersFor(total);
  std::vector<BlockRange> blocks =
      blocks_up(limit, n, workers > 0 ? read_ahead_block_size : block_size);
  DocumentReadAhead reader(document, blocks, workers);
  for (const BlockRange& block : blocks) {
    const std::span<const std::uint8_t> bytes = reader.Next();
    const std::int64_t last_start = block.end - n - block.begin;
    const std::int64_t hit =
        matcher.last(bytes.data(), static_cast<std::int64_t>(bytes.size()), last_start);
    if (hit >= 0) return block.begin + hit;
    if (block.begin == 0) return std::nullopt;
    if (progress && !progress(total - block.begin, total)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace octiva
