#pragma once
// Answering a real modal dialog from a test: the test's stand-in for a user who waits for
// the dialog to open and then acts on it. Every tool's window tests use this one helper.

#include <functional>

#include <QWidget>

namespace plat::testing {

// Runs `act` on the next modal dialog to open (one other than the dialog that is modal
// now, if any), from inside that dialog's own event loop. Gives up after `give_up_ms`
// without acting, so a dialog that never opens leaves nothing behind for later tests.
void when_next_modal(std::function<void(QWidget*)> act, int give_up_ms = 30000);

// Rejects every modal dialog still open, innermost first, so a test never hangs on one.
void reject_open_modal_dialogs();

}  // namespace plat::testing
