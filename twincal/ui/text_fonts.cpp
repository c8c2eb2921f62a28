#include "twincal/ui/text_fonts.h"

#include <QFontInfo>

#include "plat/code_page_qt.h"
#include "plat/font_record_qt.h"
#include "twincal/ui/display_text.h"

namespace twincal {
namespace {

constexpr int kDefaultPixelHeight = 12;

}  // namespace

QFont font_from_record(const font_record& record) {
  return plat::font_from_stored({.face = display_text(record.face_name),
                                 .height = record.point_size,
                                 .weight = record.weight,
                                 .italic = record.italic != 0},
                                plat::FaceRule::any_family, kDefaultPixelHeight);
}

font_record record_from_font(const QFont& font, int dpi_y) {
  font_record record;
  record.face_name = plat::code_page_from_qstring(font.family());
  record.weight = static_cast<int32_t>(font.weight());
  record.italic = font.italic() ? 1 : 0;
  record.point_size = -plat::pixel_height_of(font, dpi_y);
  // Pitch: 1 fixed, 2 variable, as the record's pitch bits say.
  record.pitch = QFontInfo(font).fixedPitch() ? 1 : 2;
  return record;
}

}  // namespace twincal
