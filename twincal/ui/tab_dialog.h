#pragma once
// "TAB_DIALOG": the tab width, as typed.

#include <QDialog>

class QLineEdit;

namespace twincal {

class TabDialog : public QDialog {
  Q_OBJECT
 public:
  // The edit control starts with `current` in decimal.
  explicit TabDialog(int current, QWidget* parent = nullptr);

  // What OK reads from the edit control: at most 9 characters.
  QString entry() const;

 private:
  QLineEdit* edit_;
};

}  // namespace twincal
