#include "octiva/ui/font_translation.h"

#include "plat/font_record_qt.h"

namespace octiva {

QFont font_from_record(const LogicalFont& record) {
  // The hex window needs every character in one cell: only fixed-pitch faces are taken.
  return plat::font_from_stored({.face = QString::fromLatin1(record.face()),
                                 .height = record.height,
                                 .weight = record.weight,
                                 .italic = record.italic != 0,
                                 .underline = record.underline != 0,
                                 .strike_out = record.strike_out != 0},
                                plat::FaceRule::fixed_pitch_only, 0);
}

LogicalFont record_from_font(const QFont& font) {
  LogicalFont record;
  record.height = -plat::pixel_height_of(font, 96);
  record.weight = font.weight();
  record.italic = font.italic() ? 1 : 0;
  record.underline = font.underline() ? 1 : 0;
  record.strike_out = font.strikeOut() ? 1 : 0;
  record.pitch_and_family = 0x31;  // fixed pitch, modern family
  record.set_face(font.family().toLatin1().toStdString());
  return record;
}

}  // namespace octiva
