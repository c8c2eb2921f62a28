#include "twincal/ui/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace twincal {

QIcon twincal_icon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(0x30, 0x30, 0x50));
  for (int x : {2, 17}) {
    painter.setBrush(Qt::white);
    painter.drawRect(x, 3, 13, 26);
    painter.fillRect(x + 1, 12, 12, 5, x == 2 ? QColor(0, 255, 0) : QColor(0, 255, 255));
    for (int y : {6, 9, 20, 23}) painter.drawLine(x + 2, y, x + 10, y);
  }
  painter.fillRect(3, 17, 12, 3, QColor(255, 255, 0));
  return QIcon(pixmap);
}

}  // namespace twincal
