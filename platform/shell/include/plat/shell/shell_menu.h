#pragma once
// The context menu for a selection, built from the registry as the desktop shell builds
// it: the static verbs under <class>\shell\<verb>\command, then the items every
// context-menu handler under <class>\shellex\ContextMenuHandlers adds. <class> is "*" for
// a selection that starts with a file, "Folder" for one that starts with a folder.

#include <memory>
#include <string>
#include <vector>

#include "plat/com/interfaces.h"
#include "plat/com/ref.h"
#include "plat/shell/in_process_server.h"

class QWidget;

namespace plat::shell {

struct ShellMenuEntry {
  std::string label;  // as the menu shows it, with its "&" marks
  bool separator = false;
};

class ShellMenu {
 public:
  // `paths` are made whole; `problems` collects handlers that could not be loaded.
  explicit ShellMenu(const std::vector<std::string>& paths);
  ShellMenu(const ShellMenu&) = delete;
  ShellMenu& operator=(const ShellMenu&) = delete;
  // Releases the extensions' objects, then unloads the libraries that allow it.
  ~ShellMenu();

  const std::vector<ShellMenuEntry>& entries() const { return entries_; }
  const std::vector<std::string>& problems() const { return problems_; }
  const std::vector<std::string>& selection() const { return paths_; }

  // The entry whose label is `label`, with or without its "&" marks; -1 when none.
  int find(const std::string& label) const;
  // Runs entry `index`: a verb starts its program once per selected path (as an argument
  // vector), an extension's item goes to its InvokeCommand with `owner` as the window.
  // False, with `error` set, when nothing could be run.
  bool invoke(int index, QWidget* owner, std::string& error);

 private:
  struct Verb {
    std::string command;
  };
  struct Extension {
    InProcessServer server;
    com::Ref<com::IContextMenu> menu;
    com::UINT first = 0;
    com::UINT count = 0;
  };
  void add_verbs(const std::string& class_name);
  void add_handlers(const std::string& class_name);

  std::vector<std::string> paths_;
  std::vector<Verb> verbs_;
  std::vector<std::unique_ptr<Extension>> extensions_;
  com::HMENU menu_ = nullptr;
  std::vector<ShellMenuEntry> entries_;
  std::vector<std::string> problems_;
};

// "Concatenate &Files..." -> "Concatenate Files...": "&&" stays one "&".
std::string strip_mnemonics(const std::string& label);

}  // namespace plat::shell
