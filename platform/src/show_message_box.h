#pragma once
// Inside the platform only: the real message box behind the interactive user seam.

#include "plat/message_box.h"

namespace plat {

// Shows the box and waits for the answer.
MessageAnswer show_message_box(const MessageBoxRequest& request);

}  // namespace plat
