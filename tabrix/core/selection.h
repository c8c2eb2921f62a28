#pragma once
// Selection rules of the dump: what a click, a drag or an arrow key selects, and which
// bytes change their highlight when the range changes.

#include <cstdint>
#include <optional>
#include <vector>

namespace tabrix {

struct ByteRange {
  std::int32_t start = -1;  // -1: no selection
  std::int32_t length = 0;

  bool empty() const { return start < 0; }
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The range a left click on byte `a` makes: with Shift (and only Shift) held and a
// selection that starts before `a`, the selection is extended to `a`; otherwise it
// restarts at `a`. A drag acts as a Shift click at every move.
ByteRange MouseSelection(const ByteRange& current, std::int32_t a, bool shiftOnly);

enum class SelectionKey { Home, End, Left, Right, Up, Down };
// The byte a key selects, or nothing when the key does not move the selection.
std::optional<std::int32_t> KeySelection(const ByteRange& current, SelectionKey key,
                                         std::int32_t bytesRead, std::int32_t dataWidth);

// The bytes whose highlight changes from `before` to `after`.
struct HighlightChange {
  std::vector<std::int32_t> normal;       // redraw without highlight
  std::vector<std::int32_t> highlighted;  // redraw highlighted
};
HighlightChange ChangeHighlight(const ByteRange& before, const ByteRange& after);

}  // namespace tabrix
