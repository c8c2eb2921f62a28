#include "tabrix/core/distinct_index.h"

namespace tabrix {

int DistinctIndex::FindLarge(std::string_view value) const {
  const auto it = large_.find(value);
  return it == large_.end() ? kNone : it->second;
}

void DistinctIndex::Insert(std::string_view value, int index) {
  if (value.size() == 1) {
    if (bytes_.empty()) bytes_.assign(256, kNone);
    bytes_[static_cast<unsigned char>(value[0])] = static_cast<std::int16_t>(index);
    return;
  }
  if (value.size() >= 2 && value.size() <= kSmallLimit) {
    if (small_.empty()) {
      small_.resize(kSmallSlots);
      used_.assign(kSmallSlots / 64, 0);
    }
    // Past a quarter full the probes would lengthen: anything more goes to the general map.
    if (smallCount_ < kSmallSlots / 4) {
      const std::uint64_t key = Pack(value);
      std::size_t slot = SlotOf(key);
      while (small_[slot].index != kNone) slot = (slot + 1) & (kSmallSlots - 1);
      small_[slot] = {key, index};
      used_[slot / 64] |= std::uint64_t{1} << (slot % 64);
      ++smallCount_;
      return;
    }
  }
  large_.emplace(std::string(value), index);
}

void DistinctIndex::Clear() {
  bytes_.clear();
  small_.clear();
  used_.clear();
  smallCount_ = 0;
  large_.clear();
}

}  // namespace tabrix
