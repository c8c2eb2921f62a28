#pragma once
// "DiffTitle": the pane above each side that shows the side's path.

#include <QWidget>

#include "twincal/core/file_side.h"

namespace twincal {

class DiffTitle : public QWidget {
  Q_OBJECT
 public:
  DiffTitle(pane which, QWidget* parent);
  void set_title_font(const QFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  pane which_;
};

}  // namespace twincal
