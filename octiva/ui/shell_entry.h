#pragma once
// The entries the editor keeps in the registry store for the desktop: the context-menu
// verb for all files (HKEY_CLASSES_ROOT\*\shell\Octiva\command) and the entry in the list
// of removable programs. Written at every start; only "/uninstall" removes them.

#include <string>

namespace octiva {

// Registry writes of these entries are not checked: a failure leaves the entry missing.
void write_shell_entry(const std::string& program_path);
void remove_shell_entry();

// The verb's command: the program and the chosen file, each quoted.
std::string shell_verb_command(const std::string& program_path);
// "path /uninstall", the path quoted only when it has blanks (the program list splits
// the command line into arguments).
std::string uninstall_command(const std::string& program_path);

constexpr const char* shell_verb_key = "*\\shell\\Octiva";
constexpr const char* shell_command_key = "*\\shell\\Octiva\\command";
constexpr const char* uninstall_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Octiva";

}  // namespace octiva
