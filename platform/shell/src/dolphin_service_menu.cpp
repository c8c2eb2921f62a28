#include "integration_files.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

// A KDE service menu, executable as Dolphin requires, for files and folders alike.
IntegrationFile dolphin_service_menu(const IntegrationPlaces& places) {
  return {places.data_home / "kio" / "servicemenus" / (std::string(menu_action_id) + ".desktop"),
          "[Desktop Entry]\nType=Service\nName=File tools\nMimeType=all/all;\n"
          "Actions=openContextMenu;\nX-KDE-Protocols=file\n\n[Desktop Action "
          "openContextMenu]\nName=" +
              std::string(menu_action_label) +
              "\nExec=" + desktop_exec_line(places.host, " menu -- %F") + "\n",
          0755};
}

}  // namespace plat::shell
