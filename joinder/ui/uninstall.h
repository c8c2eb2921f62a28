#pragma once
// The uninstall run from the list of removable programs: schedules the installed files
// for deletion at the next start and removes the registry entries, telling the user.

#include "plat/com/interfaces.h"

namespace joinder {

void run_uninstall(plat::com::HWND window);

}  // namespace joinder
