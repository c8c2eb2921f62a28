#include "octiva/core/caret_selection.h"

#include <algorithm>

namespace octiva {

std::pair<std::int32_t, std::int32_t> CaretSelection::selection() const {
  const std::int32_t lo = std::min(caret_offset_, anchor_offset_);
  return {lo, std::max(caret_offset_, anchor_offset_) - lo};
}

void CaretSelection::set_caret(const HexLayout& layout, std::int64_t offset) {
  // Offsets from 64-bit sums (Go to, Paste) are clamped before they meet 32 bits.
  offset = std::clamp<std::int64_t>(offset, -1, std::int64_t{layout.data_length} + 1);
  const CaretPlace place = layout.normalise(offset, 0);
  caret_offset_ = place.offset;
  nibble_ = place.nibble;
}

void CaretSelection::set_anchor(const HexLayout& layout, std::int64_t offset) {
  offset = std::min<std::int64_t>(offset, std::int64_t{layout.data_length} - 1);
  anchor_offset_ = static_cast<std::int32_t>(std::max<std::int64_t>(offset, 0));
}

CaretPlace CaretSelection::key_target(const HexLayout& layout, CaretKey key, bool ctrl) const {
  const RawPlace raw = caret_key_target(layout, key, ctrl, hex_pane_, caret_offset_, nibble_);
  return layout.normalise(raw.offset, raw.nibble);
}

void CaretSelection::move_to(const CaretPlace& place, bool extend) {
  caret_offset_ = place.offset;
  nibble_ = place.nibble;
  if (!extend) anchor_offset_ = caret_offset_;
}

bool CaretSelection::click(HitResult hit, bool shift) {
  if (hit.offset == caret_offset_ && hit.hex_pane == hex_pane_ && hit.nibble == nibble_)
    return false;
  if (!shift) anchor_offset_ = hit.offset;
  caret_offset_ = hit.offset;
  hex_pane_ = hit.hex_pane;
  nibble_ = hit.nibble;
  return true;
}

}  // namespace octiva
