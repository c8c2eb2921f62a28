#pragma once
// The fixed values of the View menu's radio groups; any other value checks "&Other".

#include <array>
#include <cstddef>
#include <cstdint>

namespace tabrix {

inline constexpr std::array<std::int32_t, 4> kDataWidths = {8, 16, 24, 32};
inline constexpr std::array<std::int32_t, 3> kHexGaps = {4, 8, 16};
inline constexpr std::array<std::int32_t, 4> kFontSizes = {8, 10, 12, 14};

// The index of `value`'s item, or N for "&Other".
template <std::size_t N>
int ItemFor(const std::array<std::int32_t, N>& values, std::int32_t value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return static_cast<int>(N);
}

}  // namespace tabrix
