#pragma once
// The 44-byte window-placement record of the "WindowPos" setting: length, flags, show
// command, minimized position, maximized position and the normal rectangle, eleven
// 32-bit little-endian fields.

#include <cstdint>
#include <optional>
#include <vector>

namespace octiva {

struct WindowPlacement {
  static constexpr std::size_t record_size = 44;
  static constexpr std::uint32_t restore_to_maximized = 2;
  static constexpr std::uint32_t show_normal = 1;
  static constexpr std::uint32_t show_minimized = 2;
  static constexpr std::uint32_t show_maximized = 3;

  std::uint32_t length = record_size;
  std::uint32_t flags = 0;
  std::uint32_t show_command = show_normal;
  std::int32_t min_x = -1;
  std::int32_t min_y = -1;
  std::int32_t max_x = -1;
  std::int32_t max_y = -1;
  std::int32_t normal_left = 0;
  std::int32_t normal_top = 0;
  std::int32_t normal_right = 0;
  std::int32_t normal_bottom = 0;

  std::vector<std::uint8_t> to_bytes() const;
  static std::optional<WindowPlacement> from_bytes(const std::vector<std::uint8_t>& bytes);

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace octiva
