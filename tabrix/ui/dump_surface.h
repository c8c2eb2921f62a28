#pragma once
// The client area of the main window: the dump is painted straight onto it, and its
// mouse, paint and size events go to the handlers of TfrmMain.

#include <functional>

#include <QWidget>

namespace tabrix {

class DumpSurface : public QWidget {
  Q_OBJECT
 public:
  explicit DumpSurface(QWidget* parent = nullptr);

  std::function<void(QPaintEvent*)> onPaint;
  std::function<void(QMouseEvent*)> onMouseDown;
  std::function<void(QMouseEvent*)> onMouseMove;
  std::function<void(QMouseEvent*)> onMouseUp;
  std::function<void(QContextMenuEvent*)> onContextMenu;
  std::function<void()> onResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tabrix
