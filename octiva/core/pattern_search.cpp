#include "octiva/core/pattern_search.h"

#include <algorithm>
#include <cstring>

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
  // Horspool's shift for the byte under the pattern's last position, by raw byte so the
  // loop needs no folding before the lookup.
  const auto n = static_cast<std::int64_t>(pattern_.size());
  for (std::int64_t& s : skip_) s = std::max<std::int64_t>(n, 1);
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    for (int b = 0; b < 256; ++b)
      if (fold_[b] == pattern_[static_cast<std::size_t>(i)]) skip_[b] = n - 1 - i;
  }
  // The same run backwards: the byte under the pattern's first position decides.
  for (std::int64_t& s : back_skip_) s = std::max<std::int64_t>(n, 1);
  for (std::int64_t i = n - 1; i >= 1; --i) {
    for (int b = 0; b < 256; ++b)
      if (fold_[b] == pattern_[static_cast<std::size_t>(i)]) back_skip_[b] = i;
  }
}

bool PatternMatcher::matches_at(const std::uint8_t* at) const {
  if (match_case_) return std::memcmp(at, pattern_.data(), pattern_.size()) == 0;
  for (std::size_t i = 0; i < pattern_.size(); ++i)
    if (fold(at[i]) != pattern_[i]) return false;
  return true;
}

std::int64_t PatternMatcher::first(const std::uint8_t* data, std::int64_t size,
                                   std::int64_t from) const {
  const std::int64_t n = length();
  if (n == 0 || from < 0 || size - from < n) return -1;
  if (match_case_) {
    const void* hit = ::memmem(data + from, static_cast<std::size_t>(size - from), pattern_.data(),
                               pattern_.size());
    return hit ? static_cast<const std::uint8_t*>(hit) - data : -1;
  }
  const std::uint8_t last_byte = pattern_.back();
  for (std::int64_t pos = from; pos + n <= size;) {
    const std::uint8_t tail = data[pos + n - 1];
    if (fold(tail) == last_byte && matches_at(data + pos)) return pos;
    pos += skip_[tail];
  }
  return -1;
}

std::int64_t PatternMatcher::last(const std::uint8_t* data, std::int64_t size,
                                  std::int64_t last_start) const {
  const std::int64_t n = length();
  if (n == 0) return -1;
  std::int64_t pos = std::min(last_start, size - n);
  if (pos < 0) return -1;
  const std::uint8_t first_byte = pattern_.front();
  while (pos >= 0) {
    const std::uint8_t head = data[pos];
    if (fold(head) == first_byte && matches_at(data + pos)) return pos;
    pos -= back_skip_[head];
  }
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
