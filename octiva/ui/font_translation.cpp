#include "octiva/ui/font_translation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontInfo>

#include "plat/fixed_font.h"

namespace octiva {

QFont font_from_record(const LogicalFont& record) {
  QFont font = plat::fixed_font(QString::fromLatin1(record.face()), 0);
  // A negative height is the character height in pixels, a positive one the cell height;
  // both are near enough to the pixel size. Stored heights are clamped when they are
  // loaded; the bound here only keeps the arithmetic defined for any record.
  const std::int64_t pixels = std::min<std::int64_t>(std::llabs(std::int64_t{record.height}),
                                                     LogicalFont::max_pixel_height);
  if (pixels > 0) font.setPixelSize(static_cast<int>(pixels));
  if (record.weight > 0)
    font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 100, 900)));
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  font.setStrikeOut(record.strike_out != 0);
  return font;
}

LogicalFont record_from_font(const QFont& font) {
  LogicalFont record;
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  record.height = -pixels;
  record.weight = font.weight();
  record.italic = font.italic() ? 1 : 0;
  record.underline = font.underline() ? 1 : 0;
  record.strike_out = font.strikeOut() ? 1 : 0;
  record.pitch_and_family = 0x31;  // fixed pitch, modern family
  record.set_face(font.family().toLatin1().toStdString());
  return record;
}

}  // namespace octiva
