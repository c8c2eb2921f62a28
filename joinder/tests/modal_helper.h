#pragma once
// Acts on the next modal dialog once its own event loop runs: the test's stand-in for a
// user who waits for the window and then clicks.

#include <functional>
#include <utility>

#include <QWidget>

#include "modal_dialogs.h"

namespace joinder::testing {

inline void when_modal_dialog_opens(std::function<void(QWidget*)> act) {
  plat::testing::when_next_modal(std::move(act));
}

}  // namespace joinder::testing
