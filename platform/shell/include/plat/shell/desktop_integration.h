#pragma once
// Connects the host to the Linux desktop of the current user: a file-manager action that
// runs `filetools-shell menu` on the selection (Dolphin service menu, Nautilus script,
// Nemo action, Thunar custom action), a login entry that runs `filetools-shell boot`, and
// application entries for octiva, tabrix and twincal. Running it again writes nothing
// when nothing changed; removing takes away every file of ours and only our action from
// Thunar's list.

#include <filesystem>
#include <string>
#include <vector>

#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

struct IntegrationPlaces {
  std::filesystem::path host;         // the filetools-shell program
  std::filesystem::path programs;     // the folder with octiva, tabrix and twincal
  std::filesystem::path data_home;    // ${XDG_DATA_HOME:-~/.local/share}
  std::filesystem::path config_home;  // ${XDG_CONFIG_HOME:-~/.config}
};

IntegrationPlaces integration_places(const std::filesystem::path& host);

struct IntegrationReport {
  std::vector<std::filesystem::path> written;
  std::vector<std::filesystem::path> removed;
  std::vector<std::string> problems;
};

IntegrationReport integrate_desktop(const IntegrationPlaces& places);
IntegrationReport remove_desktop_integration(const IntegrationPlaces& places);
// Only the login entry that runs `filetools-shell boot` (the setup step makes sure of it,
// so that what an uninstall leaves for the next start is always done); integrate and
// its removal treat it as their own.
IntegrationReport ensure_login_entry(const IntegrationPlaces& places);

constexpr const char* menu_action_label = "Open the context menu";

}  // namespace plat::shell
