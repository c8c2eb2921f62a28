#include "octiva/ui/font_translation.h"

#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>

namespace octiva {

QFont font_from_record(const LogicalFont& record) {
  const QString face = QString::fromLatin1(record.face());
  QFont font;
  if (!face.isEmpty() && QFontDatabase::hasFamily(face) && QFontDatabase::isFixedPitch(face)) {
    font = QFont(face);
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  // A negative height is the character height in pixels, a positive one the cell height;
  // both are near enough to the pixel size.
  const int pixels = std::abs(record.height);
  if (pixels > 0) font.setPixelSize(pixels);
  if (record.weight > 0)
    font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 100, 900)));
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  font.setStrikeOut(record.strike_out != 0);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::Monospace);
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
