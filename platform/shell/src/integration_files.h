#pragma once
// The files desktop integration writes, one writer per kind of file (each in its own
// source file), and the one way they are written and removed.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plat/shell/desktop_integration.h"

namespace plat::shell {

// The name of our action's files, and of our action in Thunar's list.
constexpr const char* menu_action_id = "filetools-shell-menu";

struct IntegrationFile {
  std::filesystem::path path;
  std::string contents;
  mode_t mode;
};

// Writes the file only when its contents or mode differ, so a second run changes nothing;
// the folders it had to make go to `made`. True when it wrote.
bool write_if_changed(const IntegrationFile& file, IntegrationReport& report,
                      std::vector<std::filesystem::path>& made);
void remove_file(const std::filesystem::path& path, IntegrationReport& report);

// application_entries.cpp: octiva's, tabrix's and twincal's entries, for the programs
// that are there; the cache of the folder's types.
std::filesystem::path applications_folder(const IntegrationPlaces& places);
std::vector<IntegrationFile> application_entries(const IntegrationPlaces& places);
std::vector<std::filesystem::path> application_entry_paths(const IntegrationPlaces& places);
void update_desktop_database(const std::filesystem::path& applications);

// One action per file manager, each running `filetools-shell menu -- NAMES...`.
IntegrationFile dolphin_service_menu(const IntegrationPlaces& places);  // dolphin_service_menu.cpp
IntegrationFile nautilus_script(const IntegrationPlaces& places);       // nautilus_script.cpp
IntegrationFile nemo_action(const IntegrationPlaces& places);           // nemo_action.cpp
// thunar_actions.cpp: Thunar keeps every custom action in one file of the user's.
std::filesystem::path thunar_actions_file(const IntegrationPlaces& places);
// Thunar's actions with ours put in (`places` given) or taken out (nullptr); nullopt when
// the user's file does not parse, which is then left alone; "" when only ours was there.
std::optional<std::string> merged_thunar_actions(const std::optional<std::string>& existing,
                                                 const IntegrationPlaces* places);

// login_entry.cpp: runs `filetools-shell boot` at every login.
IntegrationFile login_entry(const IntegrationPlaces& places);

}  // namespace plat::shell
