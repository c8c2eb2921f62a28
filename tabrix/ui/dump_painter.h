#pragma once
// Paints the dump of the current record on a window or a printer page, at the positions
// DumpGeometry gives, in the window font and the five colours.

#include <QFont>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/dump_geometry.h"
#include "tabrix/core/viewer_state.h"

class QPainter;

namespace tabrix {

class DumpPainter {
 public:
  // `top` is the y of the heading row: below the tool bar on the screen, 0 on paper.
  // `printed` shows ASCII bytes below 0x10 as "." (the paper dump).
  DumpPainter(QPainter& painter, const QFont& font, const ViewerState& state,
              const DisplaySettings& display, int top, bool printed);

  // W and H: the size of "8" in the window font on this device, kept as 8-bit values.
  const DumpGeometry& Geometry() const { return geometry_; }

  // The heading and every row from P on that reaches into the surface, whose bottom and
  // right edges are `bottom` and `right` (pixels).
  void PaintAll(std::int32_t P, int bottom, int right);
  // One byte's hex and character cells, highlighted or normal.
  void PaintByte(std::int32_t a, bool highlighted, std::int32_t P);

 private:
  void Text(int column, int y, const QString& text);

  QPainter& painter_;
  QFont font_;
  QFont bold_;
  const ViewerState& state_;
  const DisplaySettings& display_;
  int top_;
  bool printed_;
  int ascent_;
  int boldAscent_;
  int lastColumn_ = 1 << 20;  // the last character column that can be seen
  DumpGeometry geometry_;
};

// `font` with its characters spaced exactly one whole cell apart on `device`.
QFont CellFont(const QFont& font, QPaintDevice* device);

// Measures W and H for `font` on `device` (a widget or a printer).
DumpGeometry MeasureGeometry(const QFont& font, class QPaintDevice* device,
                             const DisplaySettings& display, std::int32_t bytesRead);

}  // namespace tabrix
