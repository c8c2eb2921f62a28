#pragma once
// The record-length dialog: a new record length for the data display, after which the
// file is read again from record 1.

#include <functional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tabrix {

struct ViewerState;

class TfrmRecordLength : public QDialog {
  Q_OBJECT
 public:
  // `lrecl` is the record length in force; `apply` makes a new one take effect (stores it,
  // counts the records again and redraws).
  TfrmRecordLength(QWidget* parent, std::function<int()> lrecl, std::function<void(int)> apply);

  QLineEdit* edtLRECL = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 public Q_SLOTS:
  void FormShow();
  void cmdOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<int()> lrecl_;
  std::function<void(int)> apply_;
};

}  // namespace tabrix
