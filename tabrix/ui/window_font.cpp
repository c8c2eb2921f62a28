#include "tabrix/ui/window_font.h"

#include <QFontDatabase>
#include <QString>

namespace tabrix {

QFont WindowFont(int pointSize) {
  static const bool hasCourierNew = QFontDatabase::hasFamily(QStringLiteral("Courier New"));
  QFont font = hasCourierNew ? QFont(QStringLiteral("Courier New"))
                             : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(pointSize);
  font.setKerning(false);
  return font;
}

QColor ColorFromNumber(std::uint32_t number) {
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

std::uint32_t NumberFromColor(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) |
         (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace tabrix
