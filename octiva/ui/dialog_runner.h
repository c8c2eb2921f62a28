#pragma once
// Every modal dialog of the program runs through run_dialog, so that a test can fill in
// and answer a real dialog object without showing it (the user seam covers message boxes
// and file names; these are the program's own dialogs and the printer dialogs).

#include <functional>

#include <QDialog>

namespace octiva {

// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
int run_dialog(QDialog& dialog);

// While it lives, run_dialog hands each dialog to `answer` instead of showing it; the
// answer fills in fields and calls accept() or reject(), and run_dialog returns the
// dialog's result. An answer that does neither leaves the dialog rejected.
class ScopedDialogAnswers {
 public:
  explicit ScopedDialogAnswers(std::function<void(QDialog&)> answer);
  ~ScopedDialogAnswers();
  ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
  ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

 private:
  std::function<void(QDialog&)> previous_;
};

}  // namespace octiva
