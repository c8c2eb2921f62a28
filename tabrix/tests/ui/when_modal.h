#pragma once
// Driving modal dialogs from a test.
#include <functional>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace tabrix {

// Runs `step` once the next modal dialog's loop has started, then closes whatever modal
// dialog is still open, so a test never hangs on one.
inline void WhenModal(std::function<void()> step) {
  QTimer::singleShot(0, [step = std::move(step)] {
    step();
    while (QWidget* modal = QApplication::activeModalWidget()) {
      auto* dialog = qobject_cast<QDialog*>(modal);
      if (dialog == nullptr) break;
      dialog->reject();
    }
  });
}

}  // namespace tabrix
