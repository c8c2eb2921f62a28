#include "plat/registry.h"

#include <memory>
#include <utility>

#include "plat/paths.h"
#include "registry_store.h"

namespace plat {
namespace {

using registry_store::change_root;
using registry_store::load;

// The key a change applies to; the root always exists.
RegistryKeyData* existing_key(RegistryTree& tree, std::string_view path) {
  return path.empty() ? tree.create(path) : tree.find(path);
}

}  // namespace

std::string_view registry_root_name(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
  }
  return "HKEY_CURRENT_USER";
}

std::filesystem::path registry_file(RegistryRoot root) {
  return registry_directory() / (std::string(registry_root_name(root)) + ".reg");
}

std::optional<RegistryKey> RegistryKey::create(RegistryRoot root, std::string_view path,
                                               std::error_code& error) {
  return create_below(root, {}, path, error);
}

std::optional<RegistryKey> RegistryKey::create_below(RegistryRoot root, std::string_view parent,
                                                     std::string_view path,
                                                     std::error_code& error) {
  error.clear();
  if (!valid_registry_path(path)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return std::nullopt;
  }
  if (path.empty()) return RegistryKey(root, {});
  // A change queued in a group runs later: it owns what it uses, and the key keeps the
  // spelling asked for until then.
  auto stored = std::make_shared<std::string>(path);
  const bool ok = change_root(root, error,
                              [parent = std::string(parent), path = std::string(path), stored](
                                  RegistryTree& tree, std::error_code& e, bool& changed) {
                                if (!parent.empty() && tree.find(parent) == nullptr) {
                                  e = std::make_error_code(std::errc::no_such_file_or_directory);
                                  return false;
                                }
                                changed = tree.find(path) == nullptr;
                                *stored = tree.create(path)->path;
                                return true;
                              });
  if (!ok) return std::nullopt;
  return RegistryKey(root, *stored);
}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, std::string_view path) {
  if (!valid_registry_path(path)) return std::nullopt;
  auto tree = load(root);
  if (!tree) return std::nullopt;
  if (path.empty()) return RegistryKey(root, {});
  const RegistryKeyData* key = tree->find(path);
  if (key == nullptr) return std::nullopt;
  return RegistryKey(root, key->path);
}

bool RegistryKey::set(std::string_view name, const RegistryValue& value, std::error_code& error) {
  return set_many({RegistryValueEntry{std::string(name), value}}, error);
}

bool RegistryKey::set_string(std::string_view name, std::string_view text, std::error_code& error) {
  return set(name, RegistryValue::from_string(text), error);
}

bool RegistryKey::set_dword(std::string_view name, std::uint32_t number, std::error_code& error) {
  return set(name, RegistryValue::from_dword(number), error);
}

bool RegistryKey::set_binary(std::string_view name, std::vector<std::uint8_t> bytes,
                             std::error_code& error) {
  return set(name, RegistryValue::from_binary(std::move(bytes)), error);
}

bool RegistryKey::set_many(const std::vector<RegistryValueEntry>& entries, std::error_code& error) {
  error.clear();
  for (const auto& entry : entries) {
    if (!valid_registry_value_name(entry.name)) {
      error = std::make_error_code(std::errc::invalid_argument);
      return false;
    }
  }
  return change_root(
      root_, error, [path = path_, entries](RegistryTree& tree, std::error_code& e, bool& changed) {
        changed = path.empty() && tree.find(path) == nullptr;  // the root's own section
        RegistryKeyData* key = existing_key(tree, path);
        if (key == nullptr) {
          e = std::make_error_code(std::errc::no_such_file_or_directory);
          return false;
        }
        for (const auto& entry : entries) {
          const RegistryValue* old = key->find_value(entry.name);
          if (old != nullptr && *old == entry.value) continue;
          key->set_value(entry.name, entry.value);
          changed = true;
        }
        return true;
      });
}

std::optional<RegistryValue> RegistryKey::get(std::string_view name) const {
  const auto tree = load(root_);
  const RegistryKeyData* key = tree ? tree->find(path_) : nullptr;
  if (key == nullptr) return std::nullopt;
  const RegistryValue* value = key->find_value(name);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<std::string> RegistryKey::get_string(std::string_view name) const {
  auto value = get(name);
  if (!value || value->kind != RegistryValueKind::String) return std::nullopt;
  return std::move(value->string);
}

std::optional<std::uint32_t> RegistryKey::get_dword(std::string_view name) const {
  auto value = get(name);
  if (!value || value->kind != RegistryValueKind::Dword) return std::nullopt;
  return value->dword;
}

std::optional<std::vector<std::uint8_t>> RegistryKey::get_binary(std::string_view name) const {
  auto value = get(name);
  if (!value || value->kind != RegistryValueKind::Binary) return std::nullopt;
  return std::move(value->binary);
}

bool RegistryKey::delete_value(std::string_view name, std::error_code& error) {
  return change_root(root_, error,
                     [path = path_, name = std::string(name)](RegistryTree& tree,
                                                              std::error_code& e, bool& changed) {
                       RegistryKeyData* key = tree.find(path);
                       if (key == nullptr || !key->erase_value(name)) {
                         e = std::make_error_code(std::errc::no_such_file_or_directory);
                         return false;
                       }
                       changed = true;
                       return true;
                     });
}

std::vector<std::string> RegistryKey::subkeys() const {
  auto tree = load(root_);
  if (!tree) return {};
  return tree->subkeys(path_);
}

std::vector<RegistryValueEntry> RegistryKey::values() const {
  const auto tree = load(root_);
  const RegistryKeyData* key = tree ? tree->find(path_) : nullptr;
  if (key == nullptr) return {};
  return key->values;
}

std::string RegistryKey::subkey_path(std::string_view relative) const {
  if (path_.empty() || relative.empty()) return path_.empty() ? std::string(relative) : path_;
  return path_ + '\\' + std::string(relative);
}

std::optional<RegistryKey> RegistryKey::create_subkey(std::string_view relative,
                                                      std::error_code& error) const {
  return create_below(root_, path_, subkey_path(relative), error);
}

std::optional<RegistryKey> RegistryKey::open_subkey(std::string_view relative) const {
  return open(root_, subkey_path(relative));
}

bool delete_registry_key(RegistryRoot root, std::string_view path, std::error_code& error) {
  error.clear();
  if (path.empty() || !valid_registry_path(path)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  return change_root(
      root, error,
      [path = std::string(path)](RegistryTree& tree, std::error_code& e, bool& changed) {
        if (!tree.erase(path)) {
          e = std::make_error_code(std::errc::no_such_file_or_directory);
          return false;
        }
        changed = true;
        return true;
      });
}

}  // namespace plat
