#pragma once
// The host's commands, as `filetools-shell COMMAND ARGUMENTS...` runs them:
//   menu [--list | --choose LABEL] PATH...   the context menu for a selection
//   rundll LIBRARY,ENTRY [ARGUMENTS...]      the library runner
//   setup FILE.inf                           the setup step
//   boot                                     the work left for the next start
//   programs                                 the removable programs, one name a line
//   remove NAME                              runs that entry's uninstall command
//   integrate [--remove]                     the file managers' actions and entries
// Returns the exit status. Problems go to `err`; the menu shown on screen also tells the
// user in a window, since a file manager shows no standard error.

#include <ostream>
#include <string>
#include <vector>

namespace plat::shell {

int run_shell(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Whether the command needs a windowing application (it may show windows).
bool needs_windows(const std::vector<std::string>& arguments);

constexpr const char* host_program_name = "filetools-shell";

}  // namespace plat::shell
