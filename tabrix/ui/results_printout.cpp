#include "tabrix/ui/results_printout.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include "tabrix/ui/window_font.h"

namespace tabrix {

void PaintResultPages(QPainter& painter, const QRect& page, const QStringList& lines, int fontSize,
                      const std::function<void()>& newPage) {
  const QFont font = WindowFont(fontSize);
  QPaintDevice* device = painter.device();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, device);
  const int H = std::max(1, qCeil(metrics.height()));
  const int linesPerPage = std::max(1, page.height() / H);
  QTextOption option;
  // Reports are columns of words; a line with no break in reach is cut anywhere.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char(' ')));
  const double width = std::max(1, page.width());

  int row = 0;
  auto nextRow = [&] {
    if (++row == linesPerPage) {
      row = 0;
      return true;
    }
    return false;
  };
  bool pageDue = false;
  for (const QString& text : lines) {
    QTextLayout layout(text, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    // An empty line still takes its row.
    const int count = std::max(1, layout.lineCount());
    for (int i = 0; i < count; ++i) {
      if (pageDue) newPage();
      if (i < layout.lineCount()) {
        layout.lineAt(i).draw(&painter, QPointF(page.left(), page.top() + row * H));
      }
      pageDue = nextRow();
    }
  }
}

}  // namespace tabrix
