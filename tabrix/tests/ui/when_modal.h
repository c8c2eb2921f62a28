#pragma once
// Driving modal dialogs from a test.
#include <functional>
#include <utility>

#include <QWidget>

#include "modal_dialogs.h"

namespace tabrix {

// Runs `step` once the next modal dialog is open, then closes whatever modal dialog is
// still open, so a test never hangs on one.
inline void WhenModal(std::function<void()> step) {
  plat::testing::when_next_modal([step = std::move(step)](QWidget*) {
    step();
    plat::testing::reject_open_modal_dialogs();
  });
}

}  // namespace tabrix
