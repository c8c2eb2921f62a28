#include "plat/font_record_qt.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>

#include "plat/fixed_font.h"
#include "plat/font_height.h"

namespace plat {

QFont font_from_stored(const StoredFont& stored, FaceRule rule, int default_pixels) {
  QFont font = rule == FaceRule::any_family && QFontDatabase::hasFamily(stored.face)
                   ? QFont(stored.face)
                   : fixed_font(stored.face, 0);
  const std::int32_t pixels = font_pixel_size(stored.height);
  if (pixels > 0) {
    font.setPixelSize(pixels);
  } else if (default_pixels > 0) {
    font.setPixelSize(default_pixels);
  }
  // The weights of a stored font and of Qt share the 100 to 900 scale; 0 means "any".
  font.setWeight(stored.weight <= 0
                     ? QFont::Normal
                     : static_cast<QFont::Weight>(std::clamp(stored.weight, 100, 900)));
  font.setItalic(stored.italic);
  font.setUnderline(stored.underline);
  font.setStrikeOut(stored.strike_out);
  return font;
}

int pixel_height_of(const QFont& font, int dpi_y) {
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * dpi_y / 72.0));
  return std::max(1, pixels);
}

}  // namespace plat
