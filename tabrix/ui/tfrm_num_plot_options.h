#pragma once
// The Numeric Plot Options dialog: how the selected field is decoded and which summaries
// the numeric plot reports. Its check boxes keep their state from one plot to the next.

#include <QDialog>

#include "tabrix/core/numeric_plot.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tabrix {

class NumericTypeChoice;

class TfrmNumPlotOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNumPlotOptions(QWidget* parent);

  QGroupBox* grpFieldParms = nullptr;
  NumericTypeChoice* numericType = nullptr;  // the buttons below and the sign boxes
  QRadioButton* radPacked = nullptr;
  QRadioButton* radZoned = nullptr;
  QRadioButton* radBinary = nullptr;
  QLineEdit* edtDecPlaces = nullptr;
  QGroupBox* grpOptions = nullptr;
  QCheckBox* chkMinMax = nullptr;
  QCheckBox* chkAverage = nullptr;
  QCheckBox* chkContents = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // The radio buttons and decimal places from the selected field.
  void Preset(const NumericPlotPreset& preset);
  bool Cancelled() const { return cancelled_; }
  const NumericPlotOptions& Options() const { return options_; }

 public Q_SLOTS:
  void cmdOKClick();
  void cmdCancelClick();

 private:
  bool cancelled_ = true;
  NumericPlotOptions options_;
};

}  // namespace tabrix
