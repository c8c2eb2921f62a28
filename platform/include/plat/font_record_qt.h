#pragma once
// A stored font (face, pixel height, weight, styles) as the QFont a tool draws with, and a
// chosen QFont's pixel height back for storing. One conversion for every tool, with the
// one height bound of plat/font_height.h.

#include <cstdint>

#include <QFont>
#include <QString>

namespace plat {

struct StoredFont {
  QString face;
  std::int32_t height = 0;  // pixels; negative: character height; 0: `default_pixels`
  std::int32_t weight = 0;  // 100 to 900; 0 or less: normal
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
};

enum class FaceRule {
  fixed_pitch_only,  // a face that is missing or not fixed-pitch becomes the fixed font
  any_family,        // a face this machine has is kept; a missing one becomes the fixed font
};

// `default_pixels` of 0 leaves the fixed font's own size when the record has no height.
QFont font_from_stored(const StoredFont& stored, FaceRule rule, int default_pixels);

// The pixel height of `font` (its pixel size, or its point size at `dpi_y`), at least 1.
int pixel_height_of(const QFont& font, int dpi_y);

}  // namespace plat
