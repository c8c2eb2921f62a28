#pragma once
// What the system does at its next start: the "[rename]" section of WININIT.INI in the
// Windows directory ("NUL=path" deletes the path, "new=old" renames old to new), after
// which the file is removed.

#include <string>
#include <vector>

namespace plat::shell {

// Runs every line it can and returns the ones that failed, each with its reason. No
// WININIT.INI is nothing to do.
std::vector<std::string> run_boot_renames();

}  // namespace plat::shell
