#include "tabrix/ui/dump_surface.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace tabrix {

DumpSurface::DumpSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DumpSurface"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void DumpSurface::paintEvent(QPaintEvent* event) {
  if (onPaint) onPaint(event);
}
void DumpSurface::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown) onMouseDown(event);
}
void DumpSurface::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event);
}
void DumpSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseUp) onMouseUp(event);
}
void DumpSurface::contextMenuEvent(QContextMenuEvent* event) {
  if (onContextMenu) onContextMenu(event);
}
void DumpSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

}  // namespace tabrix
