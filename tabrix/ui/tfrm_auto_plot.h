#pragma once
// The progress window of the field plot, the numeric plot and the extract: shown without
// blocking the main window while the command runs, hidden at its end.

#include <QDialog>

#include "tabrix/core/record_scan.h"

class QLabel;
class QProgressBar;

namespace tabrix {

class TfrmAutoPlot : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAutoPlot(QWidget* parent);

  QLabel* labProcess = nullptr;
  QProgressBar* prgBar = nullptr;

  // Shows the window with `label` at 0 and lets it paint once; the function moves the bar.
  ProgressFn Begin(const QString& label);
  void End();
};

// The bar as a progress target: it is moved (and repainted) only when its value changes.
ProgressFn BarProgress(QProgressBar* bar);

}  // namespace tabrix
