#pragma once
// Where a byte string stands in a table of at most a few hundred distinct values. The
// tables of the analyses are searched once per record, so a linear search over 256 byte
// strings would dominate a scan; this keeps the order of first appearance in the table
// itself and only answers "which entry holds this value".

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

class DistinctIndex {
 public:
  static constexpr int kNone = -1;

  // The index given to `value` by Insert, or kNone.
  int Find(std::string_view value) const;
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
  static std::uint64_t Pack(std::string_view value);
  static std::size_t SlotOf(std::uint64_t key);

  // Values of up to 7 bytes live packed with their length in an open-addressed table of
  // 1024 slots (at most 256 in use, the rest go to the map below, so probes stay short even for
  // values not found).
  std::vector<std::int16_t> bytes_;  // one-byte values: a direct table
  std::vector<Slot> small_;
  std::size_t smallCount_ = 0;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> large_;
};

}  // namespace tabrix
