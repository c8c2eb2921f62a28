#pragma once
// The list of removable programs: the entries under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall.

#include <optional>
#include <string>
#include <vector>

namespace plat::shell {

constexpr const char* uninstall_root = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The entries' key names, in the order they were made.
std::vector<std::string> removable_programs();

// The entry's UninstallString; nullopt when there is no such entry or it has none.
std::optional<std::string> uninstall_command(const std::string& name);

}  // namespace plat::shell
