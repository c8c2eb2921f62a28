#pragma once
// Dialog layouts are given in dialog units: a quarter of the dialog font's average
// character width across, an eighth of its height down.

#include <QFontMetrics>
#include <QRect>
#include <QWidget>

namespace joinder {

inline QRect dialog_units(const QWidget& dialog, int x, int y, int width, int height) {
  const QFontMetrics metrics(dialog.font());
  const int across = metrics.averageCharWidth();
  const int down = metrics.height();
  return {x * across / 4, y * down / 8, width * across / 4, height * down / 8};
}

}  // namespace joinder
