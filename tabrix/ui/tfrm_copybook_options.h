#pragma once
// The copybook import's choices: where the layout starts in the record, and whether FILLER
// items become fields.

#include <QDialog>

#include "tabrix/core/copybook.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tabrix {

class TfrmCopybookOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCopybookOptions(QWidget* parent);

  // The choices as the dialog holds them (an empty offset box is offset 0).
  CopybookOptions Options() const;

  QLineEdit* edtOffset = nullptr;
  QCheckBox* chkFiller = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
};

}  // namespace tabrix
