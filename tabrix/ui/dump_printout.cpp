#include "tabrix/ui/dump_printout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "tabrix/ui/dump_painter.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {

DumpGeometry PaintDumpPage(QPainter& painter, const QRect& page, const ViewerState& state,
                           const DisplaySettings& display) {
  QPaintDevice* device = painter.device();
  const double pixels = display.FontSize * device->logicalDpiY() / 72.0;
  QFont font = WindowFont(display.FontSize);
  // The layout keeps W and H in 8 bits: a big font on a fine printer is laid out at a
  // whole fraction of its size and drawn enlarged by the same factor.
  int divisor = 1;
  for (;; ++divisor) {
    font.setPixelSize(std::max(1, qRound(pixels / divisor)));
    const QFontMetricsF metrics(CellFont(font, device), device);
    if (qCeil(metrics.height()) <= 255 &&
        qRound(metrics.horizontalAdvance(QLatin1Char('8'))) <= 255)
      break;
  }
  const DumpGeometry g = MeasureGeometry(font, device, display, state.BytesRead);
  // The closing ">" of the character heading stands in column E - 2.
  const double width = static_cast<double>(g.E() - 1) * g.W();
  const double scale = std::min<double>(divisor, page.width() / width);

  painter.save();
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  DumpPainter dump(painter, font, state, display, 0, true);
  dump.PaintAll(1, static_cast<int>(page.height() / scale), static_cast<int>(page.width() / scale));
  painter.restore();
  return dump.Geometry();
}

}  // namespace tabrix
