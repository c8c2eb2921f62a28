#pragma once
// The folders the setup step made for its copies (ShellExt below the system directory,
// and the system directory itself when it was not there). They are recorded beside
// WININIT.INI in the Windows directory, and after an uninstall and after the boot-time
// deletions each of them that is empty again is removed.

#include <filesystem>
#include <string>
#include <vector>

namespace plat::shell {

// Adds the folders just made to the record (nothing when there are none).
void record_setup_folders(const std::vector<std::filesystem::path>& made);

// Removes, innermost first, the recorded folders that are empty now and keeps the others
// in the record. Only folders below the system or Windows directory are ever touched,
// whatever a record edited by hand says. Returns the failures other than "not empty".
std::vector<std::string> remove_empty_setup_folders();

}  // namespace plat::shell
