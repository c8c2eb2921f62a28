#pragma once
// The Go to dialog (resource 135): an offset text, its origin, and the caret's offset in
// hex and decimal. Controls carry their resource identifiers as object names.

#include <cstdint>

#include <QDialog>

#include "octiva/core/goto_offset.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace octiva {

class CGotoDlg : public QDialog {
  Q_OBJECT

 public:
  CGotoDlg(std::int32_t caret_offset, QWidget* parent = nullptr);

  QString OffsetText() const;
  GotoOrigin Origin() const;

 private:
  QLineEdit* offset_;
  QRadioButton* beginning_;
  QRadioButton* end_;
  QRadioButton* cursor_;
  QPlainTextEdit* position_;
};

}  // namespace octiva
