#include "tabrix/ui/window_font.h"

#include <QString>

#include "plat/fixed_font.h"

namespace tabrix {

QFont WindowFont(int pointSize) {
  return plat::fixed_font(QStringLiteral("Courier New"), pointSize);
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
