#pragma once
// "DiffEdit": one side's pane. Rows are painted as the core describes them (fills for the
// blocks and filler rows, the text over them); the pane's horizontal scroll bar sits at its
// bottom edge. Clicks and the wheel are passed to the window.

#include <QWidget>

#include "twincal/core/file_side.h"

class QScrollBar;

namespace twincal {

class DiffEdit : public QWidget {
  Q_OBJECT
 public:
  DiffEdit(pane which, QWidget* parent);

  pane side() const { return which_; }
  QScrollBar* horizontal_bar() const { return horizontal_; }
  void set_text_font(const QFont& font);
  // The client area less the horizontal scroll bar.
  QRect work_area() const;
  int horizontal_bar_height() const;

 Q_SIGNALS:
  void left_clicked(twincal::pane which, int y);
  void context_menu_wanted(twincal::pane which, QPoint global_position);
  void wheel_rows(int rows);  // positive: down
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Where character `column` of a row's text starts, in pixels.
  int text_x(const QString& text, int column) const;

  pane which_;
  QScrollBar* horizontal_;
  int wheel_remainder_ = 0;
  bool fixed_pitch_ = false;  // of the font the paint in progress uses
  int cell_width_ = 0;
};

}  // namespace twincal
