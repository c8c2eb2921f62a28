#include "tabrix/core/selection.h"

namespace tabrix {
namespace {

void AddRange(std::vector<std::int32_t>& out, std::int32_t from, std::int32_t to) {
  for (std::int32_t a = from; a <= to; ++a) out.push_back(a);
}

}  // namespace

ByteRange MouseSelection(const ByteRange& current, std::int32_t a, bool shiftOnly) {
  if (shiftOnly && current.start >= 0 && a > current.start)
    return {current.start, a - current.start + 1};
  return {a, 1};
}

std::optional<std::int32_t> KeySelection(const ByteRange& current, SelectionKey key,
                                         std::int32_t bytesRead, std::int32_t dataWidth) {
  // Nothing can be selected in a record without bytes.
  if (bytesRead < 1) return std::nullopt;
  const std::int32_t s = current.start;
  switch (key) {
    case SelectionKey::Home:
      return 0;
    case SelectionKey::End:
      return bytesRead - 1;
    case SelectionKey::Left:
      if (s > 0) return s - 1;
      break;
    case SelectionKey::Right:
      if (s < bytesRead - 1) return s + 1;
      break;
    case SelectionKey::Up:
      if (s >= dataWidth) return s - dataWidth;
      break;
    case SelectionKey::Down:
      if (s <= bytesRead - dataWidth - 1) return s + dataWidth;
      break;
  }
  return std::nullopt;
}

HighlightChange ChangeHighlight(const ByteRange& before, const ByteRange& after) {
  HighlightChange change;
  if (before == after) return change;
  if (!before.empty() && before.start == after.start) {
    const std::int32_t oldEnd = before.start + before.length - 1;
    const std::int32_t newEnd = after.start + after.length - 1;
    if (newEnd < oldEnd)
      AddRange(change.normal, newEnd + 1, oldEnd);
    else
      AddRange(change.highlighted, oldEnd + 1, newEnd);
    return change;
  }
  if (!before.empty()) AddRange(change.normal, before.start, before.start + before.length - 1);
  if (!after.empty()) AddRange(change.highlighted, after.start, after.start + after.length - 1);
  return change;
}

}  // namespace tabrix
