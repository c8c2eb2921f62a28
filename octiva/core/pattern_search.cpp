#include "octiva/core/pattern_search.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "octiva/core/piece_file.h"

namespace octiva {

namespace {

// Large enough that the per-block costs (a read call, a progress check) vanish next to
// the matching; small enough that Escape is seen within a millisecond or so.
constexpr std::int64_t block_size = 1 << 20;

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
  if (match_case_) return std::memcmp(at, pattern_.data(), pattern_.size()) == 0;
  for (std::size_t i = 0; i < pattern_.size(); ++i)
    if (fold(at[i]) != pattern_[i]) return false;
  return true;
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

std::int64_t PatternMatcher::first(const std::uint8_t* data, std::int64_t size,
                                   std::int64_t from) const {
  const std::int64_t n = length();
  if (n == 0 || from < 0 || size - from < n) return -1;
  const std::int64_t last_start = size - n;
  std::int64_t pos = from;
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

// Reads up to `count` bytes at `offset`; fewer only where the document ends early.
std::int64_t read_block(CPieceFile& document, std::int64_t offset, std::uint8_t* buffer,
                        std::int64_t count) {
  document.Seek(offset, CPieceFile::begin);
  return document.Read(buffer, static_cast<std::uint32_t>(count));
}

}  // namespace

std::optional<std::int64_t> find_pattern(CPieceFile& document, const SearchRequest& request,
                                         const SearchProgress& progress) {
  const PatternMatcher matcher(request.pattern, request.match_case);
  const std::int64_t n = matcher.length();
  const std::int64_t length = document.GetLength();
  if (n == 0 || n > length) return std::nullopt;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(block_size + n));

  if (request.down) {
    const std::int64_t start = std::max<std::int64_t>(request.from, 0);
    const std::int64_t total = std::max<std::int64_t>(length - start, 0);
    for (std::int64_t pos = start; pos + n <= length;) {
      const std::int64_t wanted = std::min(block_size + n - 1, length - pos);
      const std::int64_t got = read_block(document, pos, buffer.data(), wanted);
      const std::int64_t hit = matcher.first(buffer.data(), got);
      if (hit >= 0) return pos + hit;
      // A short read means the document ended early: no bytes from before this block
      // are ever moved into the window.
      if (got < wanted || got < n) return std::nullopt;
      pos += got - (n - 1);
      if (progress && !progress(pos - start, total)) return std::nullopt;
    }
    return std::nullopt;
  }

  // Upward: candidates start at most at from - 1 and where the whole pattern fits.
  std::int64_t limit = std::min(request.from - 1, length - n);
  const std::int64_t total = std::max<std::int64_t>(limit + 1, 0);
  while (limit >= 0) {
    const std::int64_t hi = limit + n;  // the block ends with the last candidate's last byte
    const std::int64_t lo = std::max<std::int64_t>(hi - (block_size + n - 1), 0);
    const std::int64_t got = read_block(document, lo, buffer.data(), hi - lo);
    const std::int64_t hit = matcher.last(buffer.data(), got, limit - lo);
    if (hit >= 0) return lo + hit;
    if (lo == 0) return std::nullopt;
    limit = lo - 1;
    if (progress && !progress(total - (limit + 1), total)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace octiva
