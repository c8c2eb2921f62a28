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
  // for "P", "Zoned Numeric" for "Z", else "Binary".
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
