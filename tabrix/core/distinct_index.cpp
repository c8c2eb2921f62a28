#include "tabrix/core/distinct_index.h"

#include <cstring>

namespace tabrix {
namespace {

constexpr std::size_t kSmallSlots = 1024;  // a power of two, four times the table limit
constexpr std::size_t kSmallLimit = 7;     // bytes that fit beside the length in 64 bits

}  // namespace

std::uint64_t DistinctIndex::Pack(std::string_view value) {
  std::uint64_t key = 0;
  const char* p = value.data();
  const std::size_t n = value.size();
  if (n >= 4) {
    // Two loads that may overlap; where they do they hold the same bytes in the same
    // places, so or-ing them is exact.
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    key = head | (static_cast<std::uint64_t>(tail) << ((n - 4) * 8));
  } else {
    for (std::size_t i = 0; i < n; ++i)
      key |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (i * 8);
  }
  // The length in the top byte keeps "A" apart from "A\0".
  return key | (static_cast<std::uint64_t>(value.size()) << 56);
}

std::size_t DistinctIndex::SlotOf(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key) & (kSmallSlots - 1);
}

int DistinctIndex::Find(std::string_view value) const {
  if (value.size() == 1)
    return bytes_.empty() ? kNone : bytes_[static_cast<unsigned char>(value[0])];
  if (value.size() <= kSmallLimit && !small_.empty()) {
    const std::uint64_t key = Pack(value);
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (kSmallSlots - 1)) {
      const Slot& s = small_[slot];
      if (s.index == kNone) break;
      if (s.key == key) return s.index;
    }
  }
  if (large_.empty()) return kNone;
  const auto it = large_.find(value);
  return it == large_.end() ? kNone : it->second;
}

void DistinctIndex::Insert(std::string_view value, int index) {
  if (value.size() == 1) {
    if (bytes_.empty()) bytes_.assign(256, kNone);
    bytes_[static_cast<unsigned char>(value[0])] = static_cast<std::int16_t>(index);
    return;
  }
  if (value.size() <= kSmallLimit) {
    // Past a quarter full the probes would lengthen; the tables here stop at 256 entries,
    // so anything more goes to the general map.
    if (small_.empty()) small_.resize(kSmallSlots);
    if (smallCount_ < kSmallSlots / 4) {
      const std::uint64_t key = Pack(value);
      std::size_t slot = SlotOf(key);
      while (small_[slot].index != kNone) slot = (slot + 1) & (kSmallSlots - 1);
      small_[slot] = {key, index};
      ++smallCount_;
      return;
    }
  }
  large_.emplace(std::string(value), index);
}

void DistinctIndex::Clear() {
  bytes_.clear();
  small_.clear();
  smallCount_ = 0;
  large_.clear();
}

}  // namespace tabrix
