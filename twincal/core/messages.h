#pragma once
// show_message: the tool's one way of telling the user anything, also used by the engine.
//
// The host (the window) installs a sink that shows a message box without an owner window
// and one OK button, captioned "Error" with the error icon or "Info" with the information
// icon, and returns when the user has closed it. The sink may be called from the thread
// that runs a comparison (the engine's own messages, while the engine waits): the host
// then shows the box on the window's thread and returns once it is closed. Without a sink,
// messages go to standard error.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace twincal {

enum class message_kind { Error, Info };

using message_sink = std::function<void(std::string_view text, message_kind kind)>;

// Installs the sink (an empty function goes back to standard error); returns the old one.
message_sink set_message_sink(message_sink sink);

void show_message(std::string_view text, message_kind kind);

// A message about a file: `text`, then a second line with the file's name and the
// system's reason ("Error opening file\n/home/u/out.c: Permission denied").
std::string file_message(std::string_view text, std::string_view path,
                         const std::error_code& reason);

// Caption of the box for a kind: "Error" or "Info".
const char* message_caption(message_kind kind);

// The function handed to the engine as its message function: every engine message is
// shown as an Error through show_message.
void show_engine_message(const char* text);

}  // namespace twincal
