#pragma once
// Where a byte string stands in a table of at most a few hundred distinct values. The
// tables of the analyses are searched once per record, so a linear search over 256 byte
// strings would dominate a scan; this keeps the order of first appearance in the table
// itself and only answers "which entry holds this value".

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

class DistinctIndex {
 public:
  static constexpr int kNone = -1;

  // The index given to `value` by Insert, or kNone. Inline: a scan asks once per record,
  // and most of its values are short.
  int Find(std::string_view value) const {
    const std::size_t n = value.size();
    if (n == 1) return bytes_.empty() ? kNone : bytes_[static_cast<unsigned char>(value[0])];
    if (n >= 2 && n <= kSmallLimit && !small_.empty()) [[likely]] {
      const std::uint64_t key = Pack(value);
      std::size_t slot = SlotOf(key);
      // A value not in the table nearly always finds its first slot free, which a bit
      // that stays in the cache tells without touching the slots.
      if ((used_[slot >> 6U] >> (slot & 63U) & 1U) != 0) {
        for (;; slot = (slot + 1) & (kSmallSlots - 1)) {
          const Slot& s = small_[slot];
          if (s.index == kNone) break;
          if (s.key == key) return s.index;
        }
      }
    }
    if (large_.empty()) return kNone;
    return FindLarge(value);
  }
  // Records `value` as entry `index` (the caller's table position).
  void Insert(std::string_view value, int index);
  void Clear();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Slot {
    std::uint64_t key = 0;
    int index = kNone;
  };
  // Values of up to 7 bytes live packed with their length in an open-addressed table of
  // 4096 slots (at most 1024 in use, the rest go to the map below; the analyses' tables
  // stop at 256, so a value not found is told at its first slot 15 times in 16).
  static constexpr std::size_t kSmallSlots = 4096;  // a power of two
  static constexpr std::size_t kSmallLimit = 7;     // bytes that fit beside the length in 64 bits

  // The bytes of `value` (2 to 7 of them) with its length in the top byte, which keeps "AB"
  // apart from "AB\0".
  static std::uint64_t Pack(std::string_view value) {
    const char* p = value.data();
    const std::size_t n = value.size();
    std::uint64_t key = 0;
    if (n >= 4) {
      // Two loads that may overlap; where they do they hold the same bytes in the same
      // places, so or-ing them is exact.
      std::uint32_t head = 0;
      std::uint32_t tail = 0;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + n - 4, 4);
      key = head | (static_cast<std::uint64_t>(tail) << ((n - 4) * 8));
    } else {
      std::uint16_t head = 0;
      std::memcpy(&head, p, 2);
      key = head | static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1]))
                       << ((n - 1) * 8);
    }
    return key | (static_cast<std::uint64_t>(n) << 56U);
  }
  // The top twelve bits of the key times a large odd constant: every byte of the key moves
  // them.
  static std::size_t SlotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 52U);
  }
  int FindLarge(std::string_view value) const;

  std::vector<std::int16_t> bytes_;  // one-byte values: a direct table
  std::vector<Slot> small_;
  std::vector<std::uint64_t> used_;  // a bit per slot of small_: whether it holds a value
  std::size_t smallCount_ = 0;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> large_;
};

}  // namespace tabrix
