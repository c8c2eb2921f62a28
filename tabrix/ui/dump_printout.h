#pragma once
// The dump on one printer page. It is laid out in the printer's own resolution with the
// window font at its point size there; a dump still wider than the printable width is
// scaled down as a whole, so that every column prints.

#include <QRect>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/dump_geometry.h"
#include "tabrix/core/viewer_state.h"

class QPainter;

namespace tabrix {

// Paints the heading and the rows that fit into `page` (the printable area in device
// pixels) and returns the geometry the page was laid out with.
DumpGeometry PaintDumpPage(QPainter& painter, const QRect& page, const ViewerState& state,
                           const DisplaySettings& display);

}  // namespace tabrix
