#pragma once
// "ABORTDLG": shown while the merged text prints; Cancel stops the drawing of further
// lines. It blocks input to the main window for as long as it is open.

#include <QDialog>

namespace twincal {

class AbortDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AbortDialog(QWidget* parent = nullptr);
  bool aborted() const { return aborted_; }

 public Q_SLOTS:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void abort();
  bool aborted_ = false;
};

}  // namespace twincal
