#pragma once
// The Redundant Data Analysis dialog: starts the scan for the byte positions that hold the
// same content in every record of the browse range. Its Cancel (and Escape) stops a scan
// that runs, and closes the dialog otherwise.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "tabrix/ui/scan_stopper.h"

class QProgressBar;
class QPushButton;

namespace tabrix {

struct DisplaySettings;
struct ViewerState;

class TfrmRedundantData : public QDialog {
  Q_OBJECT
 public:
  // `report` appends the report's lines to the results pane and shows it.
  TfrmRedundantData(QWidget* parent, ViewerState& state, const DisplaySettings& display,
                    std::function<void(const std::vector<std::string>&)> report);

  QProgressBar* prgBar = nullptr;
  QPushButton* cmdAnalyze = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Asked before the records are read: false when the data file is no longer what was
  // opened (the window has told the user and opened it again), and nothing is read then.
  std::function<bool()> FileUnchanged = [] { return true; };

 public Q_SLOTS:
  void cmdAnalyzeClick();
  void reject() override;

 private:
  ScanStopper stopper_;
  ViewerState& state_;
  const DisplaySettings& display_;
  std::function<void(const std::vector<std::string>&)> report_;
};

}  // namespace tabrix
