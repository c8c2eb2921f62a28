#include "twincal/ui/text_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontInfo>

#include "plat/code_page_qt.h"
#include "plat/fixed_font.h"
#include "twincal/ui/display_text.h"

namespace twincal {
namespace {

// Stored heights far out of range would make every row taller than any screen (or ask the
// font engine for enormous glyphs); the record keeps what it says.
constexpr int kMaxPixelHeight = 400;
constexpr int kDefaultPixelHeight = 12;

// The weights of a font record and of Qt share the 100 to 900 scale; 0 means "any".
QFont::Weight weight_of(int32_t weight) {
  if (weight <= 0) return QFont::Normal;
  return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

}  // namespace

QFont font_from_record(const font_record& record) {
  const QString face = display_text(record.face_name);
  QFont font = QFontDatabase::hasFamily(face) ? QFont(face) : plat::fixed_font(face, 0);
  const int32_t height = record.point_size == INT32_MIN ? 0 : std::abs(record.point_size);
  font.setPixelSize(height == 0 ? kDefaultPixelHeight : std::min<int32_t>(height, kMaxPixelHeight));
  font.setWeight(weight_of(record.weight));
  font.setItalic(record.italic != 0);
  return font;
}

font_record record_from_font(const QFont& font, int dpi_y) {
  font_record record;
  record.face_name = plat::code_page_from_qstring(font.family());
  record.weight = static_cast<int32_t>(font.weight());
  record.italic = font.italic() ? 1 : 0;
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * dpi_y / 72.0));
  record.point_size = -std::max(1, pixels);
  // Pitch: 1 fixed, 2 variable, as the record's pitch bits say.
  record.pitch = QFontInfo(font).fixedPitch() ? 1 : 2;
  return record;
}

}  // namespace twincal
