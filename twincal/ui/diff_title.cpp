#include "twincal/ui/diff_title.h"

#include <QPainter>

#include "twincal/ui/display_text.h"

namespace twincal {

DiffTitle::DiffTitle(pane which, QWidget* parent) : QWidget(parent), which_(which) {
  setObjectName(which == pane::left ? QStringLiteral("Title1") : QStringLiteral("Title2"));
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, QColor(192, 192, 192));  // the light grey stock brush
  colors.setColor(QPalette::WindowText, Qt::black);
  setPalette(colors);
}

void DiffTitle::set_title_font(const QFont& font) {
  setFont(font);
  update();
}

void DiffTitle::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The border of the child window.
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const std::string& path = side_of(which_).path;
  if (path.empty()) return;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(rect().adjusted(0, 1, 0, -1), Qt::AlignHCenter | Qt::TextSingleLine,
                   path_text(path));
}

}  // namespace twincal
