#pragma once
// The Field Properties dialog: the name, type and position of one field of the extract
// list.

#include <QDialog>

#include "tabrix/core/extract_list.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tabrix {

class NumericTypeChoice;

class TfrmFieldProperties : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFieldProperties(QWidget* parent);

  QGroupBox* grpName = nullptr;
  QLineEdit* edtName = nullptr;
  QGroupBox* grpFieldType = nullptr;
  QRadioButton* radText = nullptr;
  QRadioButton* radNumeric = nullptr;
  QGroupBox* grpNumParms = nullptr;
  NumericTypeChoice* numericType = nullptr;  // the buttons below and the sign boxes
  QRadioButton* radPacked = nullptr;
  QRadioButton* radZoned = nullptr;
  QRadioButton* radBinary = nullptr;
  QLineEdit* edtDecPlaces = nullptr;
  QGroupBox* grpPosition = nullptr;
  QLineEdit* edtOffset = nullptr;
  QLineEdit* edtLength = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Fills the boxes from `field`: "Numeric" for type "N", else "Text"; "Packed Decimal"
  // for "P", "Zoned Numeric" with its sign box for the zoned codes, else "Binary" (signed
  // for "I").
  void Preset(const ExtractField& field);
  bool Cancelled() const { return cancelled_; }
  // The values of the last OK.
  const ExtractField& Field() const { return field_; }

 public Q_SLOTS:
  void FormActivate();
  void radTextClick();
  void radNumericClick();
  void cmdOKClick();
  void cmdCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool cancelled_ = true;
  ExtractField field_;
};

}  // namespace tabrix
