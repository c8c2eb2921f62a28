#pragma once
// The progress window of the field plot, the numeric plot and the extract: shown while the
// command runs, hidden at its end. Its Cancel button, and Escape, stop the scan.

#include <QDialog>

#include "tabrix/core/record_scan.h"
#include "tabrix/ui/scan_stopper.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tabrix {

class TfrmAutoPlot : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAutoPlot(QWidget* parent);

  QLabel* labProcess = nullptr;
  QProgressBar* prgBar = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Shows the window with `label` at 0 and lets it paint once; the function moves the bar.
  ProgressFn Begin(const QString& label);
  // The scan's stop function, for the scan begun by Begin.
  StopFn Stop() { return stop_; }
  void End();

  // Escape: stops the scan that runs; the window itself closes only through End.
  void reject() override;

 private:
  ScanStopper stopper_;
  StopFn stop_;
};

// The bar as a progress target: it is moved (and repainted) only when its value changes.
ProgressFn BarProgress(QProgressBar* bar);

}  // namespace tabrix
