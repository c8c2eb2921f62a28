#include "octiva/ui/app_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace octiva {

QIcon octiva_icon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xF4, 0xF4, 0xF0));
  painter.setPen(QColor(0x30, 0x30, 0x50));
  painter.drawRect(4, 2, 24, 28);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x10, 0x40, 0x90));
  painter.drawText(QRect(4, 4, 24, 12), Qt::AlignCenter, QStringLiteral("4F"));
  painter.drawText(QRect(4, 16, 24, 12), Qt::AlignCenter, QStringLiteral("0A"));
  return QIcon(pixmap);
}

}  // namespace octiva
