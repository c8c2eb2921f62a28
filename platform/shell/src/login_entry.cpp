#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

// Runs `filetools-shell boot` at every login, so that what an uninstall leaves for the
// next start is done then.
IntegrationFile login_entry(const IntegrationPlaces& places) {
  return {places.config_home / "autostart" / "filetools-shell-boot.desktop",
          "[Desktop Entry]\nType=Application\nName=File tools start-up work\n"
          "Comment=Finishes the deletions an uninstall left for the next start\nExec=" +
              desktop_exec_line(places.host, " boot") + "\nTryExec=" +
              key_file_value(places.host.string()) + "\nTerminal=false\nNoDisplay=true\n",
          0644};
}

}  // namespace plat::shell
