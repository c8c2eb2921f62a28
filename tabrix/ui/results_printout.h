#pragma once
// The results pane on printer pages: one line of the pane per printed line, in the window
// font at its point size on the printer, as many lines to a page as its height holds. A
// line wider than the printable width goes on in the lines below it instead of being cut
// at the page's edge.

#include <functional>

#include <QRect>
#include <QStringList>

class QPainter;

namespace tabrix {

// Paints `lines` into `page` (the printable area in device pixels), calling `newPage`
// between full pages (never after the last).
void PaintResultPages(QPainter& painter, const QRect& page, const QStringList& lines, int fontSize,
                      const std::function<void()>& newPage);

}  // namespace tabrix
