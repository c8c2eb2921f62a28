#include "octiva/ui/dialog_runner.h"

namespace octiva {

namespace {

std::function<void(QDialog&)>& current_answer() {
  static std::function<void(QDialog&)> answer;
  return answer;
}

}  // namespace

int run_dialog(QDialog& dialog) {
  if (const auto& answer = current_answer()) {
    dialog.setResult(QDialog::Rejected);
    answer(dialog);
    return dialog.result();
  }
  return dialog.exec();
}

ScopedDialogAnswers::ScopedDialogAnswers(std::function<void(QDialog&)> answer)
    : previous_(std::exchange(current_answer(), std::move(answer))) {}

ScopedDialogAnswers::~ScopedDialogAnswers() {
  current_answer() = std::move(previous_);
}

}  // namespace octiva
