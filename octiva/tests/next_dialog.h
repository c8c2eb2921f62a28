#pragma once
// The octiva tests' answer to one of the program's own dialogs or a printer dialog: the
// platform's wait for the next modal dialog, handing the answer the dialog itself.

#include <functional>
#include <utility>

#include <QDialog>

#include <gtest/gtest.h>

#include "modal_dialogs.h"

namespace octiva {

// Runs `answer` on the next modal dialog to open, from inside its event loop. The answer
// fills in fields and calls accept() or reject(); a dialog it leaves open is rejected.
inline void answer_next_dialog(std::function<void(QDialog&)> answer) {
  plat::testing::when_next_modal([answer = std::move(answer)](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << "the next modal window is not a dialog";
    answer(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace octiva
