#pragma once
// show_message in a window: the core's messages, and the engine's while it runs on the
// comparison's thread, become message boxes on the window's thread.

#include <functional>

namespace twincal {

// Installs the message sink for the life of the program. While `quiet()` says so (the
// window is closing), messages are dropped instead of shown.
void install_message_boxes(std::function<bool()> quiet = {});

}  // namespace twincal
