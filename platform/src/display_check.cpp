#include "plat/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

bool set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// The window-system platforms that draw without a display server.
bool needs_no_server(std::string_view platform) {
  const std::string_view name = platform.substr(0, platform.find(':'));
  for (const std::string_view own :
       {"offscreen", "minimal", "vnc", "linuxfb", "eglfs", "vkkhrdisplay"})
    if (name == own) return true;
  return false;
}

}  // namespace

std::string missing_display_message(std::string_view program,
                                    const std::function<const char*(const char*)>& environment) {
  const char* platform = environment("QT_QPA_PLATFORM");
  if (set(platform) && needs_no_server(platform)) return {};
  if (set(environment("DISPLAY")) || set(environment("WAYLAND_DISPLAY"))) return {};
  return std::string(program) +
         ": no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs a "
         "graphical session";
}

void exit_unless_display(std::string_view program) {
  const std::string message =
      missing_display_message(program, [](const char* name) { return std::getenv(name); });
  if (message.empty()) return;
  (void)std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace plat
