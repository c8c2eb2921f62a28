#pragma once
// The host's commands, as `filetools-shell COMMAND ARGUMENTS...` runs them:
//   menu [--list | --choose LABEL] [--] PATH...   the context menu for a selection
//   rundll LIBRARY,ENTRY [ARGUMENTS...]      the library runner
//   setup [FILE.inf]                         the setup step (the bundled Joinder.inf
//                                            without one, bundled_setup.h)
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

struct MenuArguments {
  bool list = false;
  bool choosing = false;
  std::string choose;
  std::vector<std::string> paths;
};

// The menu's arguments: options are read only before the first path or before "--", so
// a selected file named "--list", "-x" or "--" is a path like any other.
MenuArguments parse_menu_arguments(const std::vector<std::string>& arguments);

// Whether the command needs a windowing application (it may show windows).
bool needs_windows(const std::vector<std::string>& arguments);

constexpr const char* host_program_name = "filetools-shell";

}  // namespace plat::shell
