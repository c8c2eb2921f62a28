#include "octiva/ui/shell_entry.h"

#include "plat/registry.h"

namespace octiva {

std::string shell_verb_command(const std::string& program_path) {
  return "\"" + program_path + "\" \"%1\"";
}

std::string uninstall_command(const std::string& program_path) {
  const bool blanks = program_path.find(' ') != std::string::npos;
  return (blanks ? "\"" + program_path + "\"" : program_path) + " /uninstall";
}

void write_shell_entry(const std::string& program_path) {
  std::error_code error;
  if (auto command =
          plat::RegistryKey::create(plat::RegistryRoot::ClassesRoot, shell_command_key, error))
    command->set_string("", shell_verb_command(program_path), error);
  if (auto entry =
          plat::RegistryKey::create(plat::RegistryRoot::LocalMachine, uninstall_key, error)) {
    entry->set_many(
        {{"DisplayName", plat::RegistryValue::from_string("Octiva v2.0")},
         {"UninstallString", plat::RegistryValue::from_string(uninstall_command(program_path))}},
        error);
  }
}

void remove_shell_entry() {
  std::error_code error;
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, shell_verb_key, error);
  plat::delete_registry_key(plat::RegistryRoot::LocalMachine, uninstall_key, error);
}

}  // namespace octiva
