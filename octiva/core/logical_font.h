#pragma once
// The 60-byte logical-font record the "Font" setting keeps: five signed 32-bit fields
// (height, width, escapement, orientation, weight), eight byte fields and a 32-byte face
// name, little-endian, with no padding: the binary value stored under "Font" in the
// editor's registry key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plat/font_height.h"

namespace octiva {

struct LogicalFont {
  static constexpr std::size_t record_size = 60;
  static constexpr std::size_t face_size = 32;
  // The tallest stored height that is taken as it is: the suite's one font bound.
  static constexpr std::int32_t max_pixel_height = plat::max_font_pixel_height;

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strike_out = 0;
  std::uint8_t char_set = 0;
  std::uint8_t out_precision = 0;
  std::uint8_t clip_precision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitch_and_family = 0;
  std::array<char, face_size> face_name{};

  // The default of the setting: height -13, face "Courier", all else 0.
  static LogicalFont default_view_font();

  // The height held within 1 to max_pixel_height pixels (keeping its sign; 0, meaning the
  // default, stays 0). True when it changed.
  bool clamp_height();

  std::string face() const;
  void set_face(const std::string& name);  // cut to 31 bytes, zero-filled

  std::vector<std::uint8_t> to_bytes() const;
  // nullopt unless exactly 60 bytes.
  static std::optional<LogicalFont> from_bytes(const std::vector<std::uint8_t>& bytes);

  friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

}  // namespace octiva
