#pragma once
// Finding a byte pattern in a document, downward from an offset or upward before it, with
// or without telling ASCII letters' cases apart. The document is read in large blocks and
// matched in memory; every block ends with a call that may stop the search (Escape) and
// that sees how far it has come. A long search reads its blocks ahead on worker threads
// (document_read_ahead.h): nothing may edit the document until it returns, the progress
// call included; reading it is fine.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace octiva {

class CPieceFile;

struct SearchRequest {
  std::vector<std::uint8_t> pattern;
  bool match_case = false;
  // Downward: the first match starting at or after `from`. Upward: the last match starting
  // before `from`.
  bool down = true;
  std::int64_t from = 0;
};

// Called between blocks with the bytes searched so far and the bytes there are to search;
// false stops the search as if nothing had been found.
using SearchProgress = std::function<bool(std::int64_t searched, std::int64_t total)>;

// Where a match starts, or nullopt for none (an empty pattern matches nothing). Raises the
// document's CFileException when reading fails.
std::optional<std::int64_t> find_pattern(CPieceFile& document, const SearchRequest& request,
                                         const SearchProgress& progress = {});

// The same rules over bytes in memory (tests and the block matcher share it).
class PatternMatcher {
 public:
  PatternMatcher(const std::vector<std::uint8_t>& pattern, bool match_case);
  // The first match in [data, data + size) starting at or after `from`, or -1.
  std::int64_t first(const std::uint8_t* data, std::int64_t size, std::int64_t from = 0) const;
  // The last match in [data, data + size) starting at or before `last_start`, or -1.
  std::int64_t last(const std::uint8_t* data, std::int64_t size, std::int64_t last_start) const;
  std::int64_t length() const { return static_cast<std::int64_t>(pattern_.size()); }

 private:
  std::uint8_t fold(std::uint8_t byte) const { return fold_[byte]; }
  bool matches_at(const std::uint8_t* at) const;
  std::uint8_t other_case(std::uint8_t folded) const;

  std::vector<std::uint8_t> pattern_;  // folded
  bool match_case_;
  std::uint8_t fold_[256]{};
};

}  // namespace octiva
