#pragma once
// The caret and the selection of one hex window, free of widgets: the caret byte, the
// digit under it in the hex pane, which pane types, and the anchor where a selection
// started. The window asks it where things are and repaints what changed.

#include <cstdint>
#include <utility>

#include "octiva/core/caret_moves.h"
#include "octiva/core/hex_layout.h"

namespace octiva {

class CaretSelection {
 public:
  std::int32_t caret_offset() const { return caret_offset_; }
  int nibble() const { return nibble_; }
  bool hex_pane() const { return hex_pane_; }
  std::int32_t anchor_offset() const { return anchor_offset_; }

  // From the smaller of caret and anchor, as long as their distance.
  std::pair<std::int32_t, std::int32_t> selection() const;

  // The caret on the high digit of `offset`, clamped into the data.
  void set_caret(const HexLayout& layout, std::int64_t offset);
  // The anchor clamped into the data (byte 0 of empty data).
  void set_anchor(const HexLayout& layout, std::int64_t offset);
  CaretPlace place() const { return {caret_offset_, nibble_}; }
  // Where a navigation key takes the caret, inside the data.
  CaretPlace key_target(const HexLayout& layout, CaretKey key, bool ctrl) const;
  // The caret to `place`; the anchor follows unless the selection is being extended.
  void move_to(const CaretPlace& place, bool extend);
  // A click or a drag step: Shift (and dragging) keeps the anchor. False when the click
  // hit exactly the place the caret is on.
  bool click(HitResult hit, bool shift);
  // Tab: the other pane types.
  void toggle_pane() { hex_pane_ = !hex_pane_; }
  // Escape: the selection collapses onto the caret.
  void collapse() { anchor_offset_ = caret_offset_; }

  friend bool operator==(const CaretSelection&, const CaretSelection&) = default;

 private:
  std::int32_t caret_offset_ = 0;
  int nibble_ = 0;
  bool hex_pane_ = true;
  std::int32_t anchor_offset_ = 0;
};

}  // namespace octiva
