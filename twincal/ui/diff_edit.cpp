#include "twincal/ui/diff_edit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "twincal/core/display_state.h"
#include "twincal/core/line_marks.h"
#include "twincal/ui/display_text.h"

namespace twincal {

DiffEdit::DiffEdit(pane which, QWidget* parent)
    : QWidget(parent), which_(which), horizontal_(new QScrollBar(Qt::Horizontal, this)) {
  setObjectName(which == pane::left ? QStringLiteral("edit1") : QStringLiteral("edit2"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  horizontal_->setRange(0, HORIZONTAL_SCROLL_MAX);
  horizontal_->setSingleStep(1);
  horizontal_->setPageStep(16);
  horizontal_->setFocusPolicy(Qt::NoFocus);
}

void DiffEdit::set_text_font(const QFont& font) {
  setFont(font);
  update();
}

int DiffEdit::horizontal_bar_height() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontal_);
}

QRect DiffEdit::work_area() const {
  return {0, 0, width(), std::max(0, height() - horizontal_bar_height())};
}

void DiffEdit::resizeEvent(QResizeEvent* /*event*/) {
  const int bar = horizontal_bar_height();
  horizontal_->setGeometry(0, height() - bar, width(), bar);
  Q_EMIT resized();
  update();
}

int DiffEdit::text_x(const QString& text, int column) const {
  // A fixed-pitch font (the panes' usual kind) needs no layout of the text before it.
  if (fixed_pitch_) return column * cell_width_;
  return QFontMetrics(font()).horizontalAdvance(text.left(column));
}

void DiffEdit::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor background = palette().color(QPalette::Base);
  const QRect region = event->rect();
  painter.fillRect(region, background);
  const file_side& side = side_of(which_);
  if (side.line_count <= 0 || row_height <= 0) return;
  painter.setFont(font());
  const QFontMetrics metrics(font());
  fixed_pitch_ =
      QFontInfo(font()).fixedPitch() && metrics.horizontalAdvance(QStringLiteral("iiii")) ==
                                            metrics.horizontalAdvance(QStringLiteral("WWWW"));
  cell_width_ = metrics.horizontalAdvance(QLatin1Char('W'));
  painter.setPen(palette().color(QPalette::Text));
  const int first = region.top() / row_height;
  const int last = region.bottom() / row_height;
  // One walk over the lists for the whole region; the rows end at the last line.
  const std::vector<pane_row> rows = describe_pane_rows(which_, first, last - first + 1, false);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const pane_row& row = rows[k];
    const int i = first + static_cast<int>(k);
    const QRect box(0, i * row_height, width(), row_height);
    if (row.fill != row_fill::none) {
      const rgb color = fill_color(row.fill);
      painter.fillRect(box, QColor(color.red, color.green, color.blue));
    }
    if (row.what == pane_row::kind::line && !row.text.empty()) {
      const QString text = display_text(row.text);
      // The characters that differ from the paired line, in a stronger shade.
      const std::vector<char_span> marks = pane_row_marks(which_, row);
      if (!marks.empty()) {
        const rgb color = mark_color(row.fill);
        for (const char_span& mark : marks) {
          const int left = text_x(text, mark.first);
          const int right = text_x(text, mark.last);
          painter.fillRect(QRect(left, box.top(), right - left, box.height()),
                           QColor(color.red, color.green, color.blue));
        }
      }
      // Drawn as plain text: an ampersand shows as itself and underlines nothing.
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
  }
}

void DiffEdit::mousePressEvent(QMouseEvent* event) {
  const int y = static_cast<int>(event->position().y());
  if (event->button() == Qt::LeftButton && y < work_area().height()) {
    Q_EMIT left_clicked(which_, y);
  } else if (event->button() == Qt::RightButton) {
    Q_EMIT context_menu_wanted(which_, event->globalPosition().toPoint());
  }
}

void DiffEdit::wheelEvent(QWheelEvent* event) {
  // Three rows a notch, as most viewers scroll.
  wheel_remainder_ += event->angleDelta().y();
  const int notches = wheel_remainder_ / 120;
  wheel_remainder_ -= notches * 120;
  if (notches != 0) Q_EMIT wheel_rows(-3 * notches);
  event->accept();
}

}  // namespace twincal
