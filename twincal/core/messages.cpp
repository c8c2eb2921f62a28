#include "twincal/core/messages.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace twincal {
namespace {

// The sink is installed once by the window but read from the comparison's thread too.
std::mutex sink_mutex;
message_sink current_sink;

}  // namespace

message_sink set_message_sink(message_sink sink) {
  const std::lock_guard lock(sink_mutex);
  std::swap(current_sink, sink);
  return sink;
}

void show_message(std::string_view text, message_kind kind) {
  message_sink sink;
  {
    const std::lock_guard lock(sink_mutex);
    sink = current_sink;
  }
  if (sink) {
    sink(text, kind);
    return;
  }
  std::fprintf(stderr, "%s: %.*s\n", message_caption(kind), static_cast<int>(text.size()),
               text.data());
}

std::string file_message(std::string_view text, std::string_view path,
                         const std::error_code& reason) {
  std::string message(text);
  message += '\n';
  message += path;
  if (reason) {
    message += ": ";
    message += reason.message();
  }
  return message;
}

const char* message_caption(message_kind kind) {
  return kind == message_kind::Error ? "Error" : "Info";
}

void show_engine_message(const char* text) {
  std::string_view message = text == nullptr ? std::string_view() : std::string_view(text);
  // The engine ends some messages with a line break of their own; a box does not need it.
  while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  show_message(message, message_kind::Error);
}

}  // namespace twincal
