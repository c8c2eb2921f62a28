#pragma once
// The one bound on the font heights the tools store. A stored height is a pixel height
// (negative: the character height, positive: the cell height, 0: the tool's default);
// one far out of range would make a row taller than any screen or ask the font engine
// for enormous glyphs, so every tool holds it to this many pixels.

#include <cstdint>

namespace plat {

inline constexpr std::int32_t max_font_pixel_height = 400;

// The size in pixels that `stored` asks for, within 1 to max_font_pixel_height; 0 for 0
// (and for INT32_MIN, which has no magnitude), meaning "the tool's default".
constexpr std::int32_t font_pixel_size(std::int32_t stored) {
  if (stored == 0 || stored == INT32_MIN) return 0;
  const std::int32_t magnitude = stored < 0 ? -stored : stored;
  return magnitude > max_font_pixel_height ? max_font_pixel_height : magnitude;
}

}  // namespace plat
