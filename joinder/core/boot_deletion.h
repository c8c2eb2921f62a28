#pragma once
// What Uninstall leaves for the next start of the system: the boot-time rename file
// WININIT.INI in the Windows directory, whose "[rename]" section deletes the installed
// files, and the registry entries it removes.

#include <filesystem>
#include <string>
#include <system_error>

namespace joinder {

struct BootDeletion {
  std::filesystem::path file;  // the WININIT.INI written
  std::string message;         // "The following files will be deleted ..." with the names
};

// Creates WININIT.INI new (never over an existing one) with "[rename]" and one "NUL=" line
// per installed file, CR LF after each. The file is written unnamed and gets its name only
// when complete and synced: a failure or a kill leaves no WININIT.INI, or the whole of it.
bool write_boot_deletion(BootDeletion& result, std::error_code& error);

// Deletes the class, both handler keys and the uninstall entry in one change per root; a
// key that is not there is skipped.
void remove_registration();

}  // namespace joinder
