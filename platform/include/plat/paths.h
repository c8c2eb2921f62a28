#pragma once
// Where the suite keeps its shared state: the registry store, the Windows directory
// (profile files, WININIT.INI) and the system directory (the installed libraries).
//
// FILETOOLS_HOME, when set and not empty, holds all three. Otherwise registry/ and
// windows/ live under ${XDG_CONFIG_HOME:-~/.config}/filetools and system/ under
// ${XDG_DATA_HOME:-~/.local/share}/filetools.
//
// The functions only compute paths; ensure_directory() creates one when it is needed.

#include <filesystem>
#include <system_error>

namespace plat {

std::filesystem::path registry_directory();
std::filesystem::path windows_directory();
std::filesystem::path system_directory();

// Creates the folder and its parents (mode 0700 for the ones it makes). Returns false and
// sets `error` when that fails.
bool ensure_directory(const std::filesystem::path& dir, std::error_code& error);

}  // namespace plat
