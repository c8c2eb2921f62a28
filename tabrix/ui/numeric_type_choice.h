#pragma once
// The numeric type of a field as the user picks it: packed decimal, zoned numeric with
// where its sign is, or binary, unsigned or signed. Shared by the Field Properties and
// Numeric Plot Options dialogs; the choice reads and gives numeric_field.h's type codes.

#include <QObject>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace tabrix {

class NumericTypeChoice : public QObject {
  Q_OBJECT
 public:
  // The controls are made children of `group` and added to `layout` in this order:
  // "Packed Decimal", "Zoned Numeric" with its sign box under it, "Binary" with its signed
  // box under it. "Packed Decimal" starts checked.
  NumericTypeChoice(QWidget* group, QVBoxLayout* layout);

  QRadioButton* radPacked = nullptr;
  QRadioButton* radZoned = nullptr;
  QComboBox* cboSign = nullptr;  // where a zoned field's sign is
  QRadioButton* radBinary = nullptr;
  QCheckBox* chkSigned = nullptr;  // binary in two's complement

  // Checks the button of `code` ("Binary" for a code that is no zoned or packed one) and
  // sets the sign boxes to it.
  void Set(char code);
  char Code() const;

 private:
  void EnableSignBoxes();
};

}  // namespace tabrix
