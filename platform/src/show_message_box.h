#pragma once
// Inside the platform only: the real message box behind the interactive user seam.

#include "plat/message_box.h"

namespace plat {

// Shows the box, unless the old test hook (set_message_box_hook) is installed, which then
// answers instead.
MessageAnswer show_message_box(const MessageBoxRequest& request);

}  // namespace plat
