#include "octiva/core/window_placement.h"

#include "octiva/core/binary_record.h"

namespace octiva {

std::vector<std::uint8_t> WindowPlacement::to_bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(record_size);
  put_u32(out, length);
  put_u32(out, flags);
  put_u32(out, show_command);
  for (std::int32_t field :
       {min_x, min_y, max_x, max_y, normal_left, normal_top, normal_right, normal_bottom})
    put_u32(out, static_cast<std::uint32_t>(field));
  return out;
}

std::optional<WindowPlacement> WindowPlacement::from_bytes(const std::vector<std::uint8_t>& in) {
  if (in.size() != record_size) return std::nullopt;
  WindowPlacement placement;
  placement.length = get_u32(in, 0);
  placement.flags = get_u32(in, 4);
  placement.show_command = get_u32(in, 8);
  placement.min_x = get_i32(in, 12);
  placement.min_y = get_i32(in, 16);
  placement.max_x = get_i32(in, 20);
  placement.max_y = get_i32(in, 24);
  placement.normal_left = get_i32(in, 28);
  placement.normal_top = get_i32(in, 32);
  placement.normal_right = get_i32(in, 36);
  placement.normal_bottom = get_i32(in, 40);
  return placement;
}

}  // namespace octiva
