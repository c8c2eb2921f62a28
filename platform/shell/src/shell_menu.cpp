#include "plat/shell/shell_menu.h"

#include <QString>
#include <QStringList>

#include <filesystem>

#include "plat/com/data_transfer.h"
#include "plat/com/guid.h"
#include "plat/com/invoke.h"
#include "plat/com/menu.h"
#include "plat/file_name_qt.h"
#include "plat/registry.h"
#include "plat/shell/command_line.h"
#include "plat/user_seam.h"

namespace plat::shell {

namespace {

// Static verbs take identifiers from 1; each extension gets a block after them.
constexpr com::UINT first_extension_id = 0x100;
constexpr com::UINT ids_per_extension = 0x100;

std::string whole(const std::string& path) {
  std::error_code error;
  const auto made = std::filesystem::absolute(path, error);
  return error ? path : made.string();
}

std::string string_value(const RegistryKey& key, std::string_view name) {
  const auto value = key.get(name);
  return value && value->kind == RegistryValueKind::String ? value->string : std::string{};
}

}  // namespace

std::string strip_mnemonics(const std::string& label) {
  std::string out;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      if (i + 1 < label.size() && label[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += label[i];
  }
  return out;
}

ShellMenu::ShellMenu(const std::vector<std::string>& paths) : menu_(com::create_popup_menu()) {
  for (const auto& path : paths) paths_.push_back(whole(path));
  if (paths_.empty() || menu_ == nullptr) return;
  std::error_code error;
  const std::string class_name =
      std::filesystem::is_directory(paths_.front(), error) ? "Folder" : "*";
  add_verbs(class_name);
  add_handlers(class_name);
  for (const auto& item : menu_->items) entries_.push_back({item.text, item.separator});
}

ShellMenu::~ShellMenu() {
  for (auto& extension : extensions_) extension->menu.reset();
  extensions_.clear();  // each server unloads its library when it allows
  com::destroy_menu(menu_);
}

void ShellMenu::add_verbs(const std::string& class_name) {
  const auto shell = RegistryKey::open(RegistryRoot::ClassesRoot, class_name + "\\shell");
  if (!shell) return;
  for (const auto& verb : shell->subkeys()) {
    const auto key = shell->open_subkey(verb);
    const auto command = shell->open_subkey(verb + "\\command");
    if (!key || !command) continue;
    const std::string line = string_value(*command, "");
    if (line.empty()) continue;
    std::string label = string_value(*key, "");
    if (label.empty()) label = verb;
    verbs_.push_back({line});
    com::insert_menu(menu_, 0xFFFFFFFFU, com::MF_BYPOSITION | com::MF_STRING,
                     static_cast<com::UINT>(verbs_.size()), label.c_str());
  }
}

void ShellMenu::add_handlers(const std::string& class_name) {
  const auto handlers =
      RegistryKey::open(RegistryRoot::ClassesRoot, class_name + "\\shellex\\ContextMenuHandlers");
  if (!handlers) return;
  for (const auto& name : handlers->subkeys()) {
    // The key is named by the class, or by a name whose default value is the class.
    auto clsid = com::parse_guid(name);
    if (!clsid) {
      if (const auto key = handlers->open_subkey(name))
        clsid = com::parse_guid(string_value(*key, ""));
    }
    if (!clsid) {
      problems_.push_back(name + ": not a class identifier");
      continue;
    }
    const auto server_key = RegistryKey::open(
        RegistryRoot::ClassesRoot, "CLSID\\" + com::format_guid(*clsid) + "\\InprocServer32");
    const std::string library = server_key ? string_value(*server_key, "") : std::string{};
    if (library.empty()) {
      problems_.push_back(name + ": no in-process server registered");
      continue;
    }
    std::string error;
    auto server = InProcessServer::load(library, error);
    if (!server) {
      problems_.push_back(error);
      continue;
    }
    com::Ref<com::IClassFactory> factory;
    // A library that claims success without an object is as broken as one that fails.
    if (com::failed(server->get_class_object(*clsid, com::IID_IClassFactory, factory.put())) ||
        !factory) {
      problems_.push_back(library);
      problems_.back() += ": no class object for " + name;
      continue;
    }
    com::Ref<com::IShellExtInit> init;
    if (com::failed(factory->CreateInstance(nullptr, com::IID_IShellExtInit, init.put())) ||
        !init) {
      problems_.push_back(library);
      problems_.back() += ": no object for " + name;
      continue;
    }
    factory.reset();
    com::Ref<com::IDataObject> data(com::make_file_drop_data_object(paths_));
    // A handler that declines the selection adds nothing.
    if (!data || com::failed(init->Initialize(nullptr, data.get(), nullptr))) continue;
    auto extension = std::make_unique<Extension>(Extension{std::move(*server), {}, 0, 0});
    if (com::failed(init->QueryInterface(com::IID_IContextMenu, extension->menu.put())) ||
        !extension->menu) {
      problems_.push_back(library);
      problems_.back() += ": no context menu for " + name;
      continue;
    }
    init.reset();
    extension->first =
        first_extension_id + static_cast<com::UINT>(extensions_.size()) * ids_per_extension;
    const com::HRESULT added = extension->menu->QueryContextMenu(
        menu_, static_cast<com::UINT>(com::get_menu_item_count(menu_)), extension->first,
        extension->first + ids_per_extension - 1, com::CMF_NORMAL);
    if (com::failed(added)) continue;
    extension->count = std::min(com::result_code(added), ids_per_extension);
    extensions_.push_back(std::move(extension));
  }
}

int ShellMenu::find(const std::string& label) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].separator) continue;
    if (entries_[i].label == label || strip_mnemonics(entries_[i].label) == label)
      return static_cast<int>(i);
  }
  return -1;
}

bool ShellMenu::invoke(int index, QWidget* owner, std::string& error) {
  if (index < 0 || static_cast<std::size_t>(index) >= menu_->items.size()) {
    error = "no such menu item";
    return false;
  }
  const com::UINT id = menu_->items[static_cast<std::size_t>(index)].id;
  if (id >= 1 && id <= verbs_.size()) {
    const auto words = split_command_line(verbs_[id - 1].command);
    if (words.empty()) {
      error = "the verb has no command";
      return false;
    }
    bool all_started = true;
    for (const auto& path : paths_) {
      const auto argv = expand_verb_command(words, path);
      // Each word as its bytes: a file name that is not UTF-8 reaches the program whole.
      QStringList arguments;
      for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << file_name_from_bytes(QByteArray::fromStdString(argv[i]));
      QString reason;
      if (!user().start_program(file_name_from_bytes(QByteArray::fromStdString(argv[0])), arguments,
                                &reason)) {
        error = argv[0] + ": " + reason.toStdString();
        all_started = false;
      }
    }
    return all_started;
  }
  for (auto& extension : extensions_) {
    if (id < extension->first || id >= extension->first + extension->count) continue;
    com::CMINVOKECOMMANDINFO info;
    info.hwnd = reinterpret_cast<com::HWND>(owner);
    info.lpVerb = com::make_int_resource(id - extension->first);
    info.nShow = com::SW_SHOWNORMAL;
    if (com::failed(extension->menu->InvokeCommand(&info))) {
      error = "the handler refused the command";
      return false;
    }
    return true;
  }
  error = "no handler owns this item";
  return false;
}

}  // namespace plat::shell
