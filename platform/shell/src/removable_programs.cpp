#include "plat/shell/removable_programs.h"

#include "plat/registry.h"

namespace plat::shell {

std::vector<std::string> removable_programs() {
  const auto key = RegistryKey::open(RegistryRoot::LocalMachine, uninstall_root);
  return key ? key->subkeys() : std::vector<std::string>{};
}

std::optional<std::string> uninstall_command(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos) return std::nullopt;
  const auto key =
      RegistryKey::open(RegistryRoot::LocalMachine, std::string(uninstall_root) + "\\" + name);
  if (!key) return std::nullopt;
  const auto value = key->get("UninstallString");
  if (!value || value->kind != RegistryValueKind::String || value->string.empty())
    return std::nullopt;
  return value->string;
}

}  // namespace plat::shell
