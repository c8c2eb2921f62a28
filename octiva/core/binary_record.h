#pragma once
// Little-endian fields of the fixed-layout records kept in the registry.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace octiva {

inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::uint32_t get_u32(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= std::uint32_t{in[at + static_cast<std::size_t>(i)]} << (8 * i);
  return value;
}

inline std::int32_t get_i32(const std::vector<std::uint8_t>& in, std::size_t at) {
  return static_cast<std::int32_t>(get_u32(in, at));
}

}  // namespace octiva
