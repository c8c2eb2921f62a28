#include "plat/shell/shell_commands.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "plat/com/interfaces.h"
#include "plat/com/invoke.h"
#include "plat/file_name_qt.h"
#include "plat/registry.h"
#include "plat/shell/boot_renames.h"
#include "plat/shell/bundled_setup.h"
#include "plat/shell/command_line.h"
#include "plat/shell/desktop_integration.h"
#include "plat/shell/in_process_server.h"
#include "plat/shell/inf_setup.h"
#include "plat/shell/removable_programs.h"
#include "plat/shell/setup_folders.h"
#include "plat/shell/shell_menu.h"
#include "plat/user_seam.h"

namespace plat::shell {

namespace {

constexpr const char* usage =
    "usage: filetools-shell COMMAND [ARGUMENTS...]\n"
    "  menu [--list | --choose LABEL] PATH...  the context menu for the selected paths\n"
    "  rundll LIBRARY,ENTRY [ARGUMENTS...]     run a library's entry point\n"
    "  setup [FILE.inf]                        install what a setup information file names\n"
    "                                          (without one: the bundled Joinder.inf)\n"
    "  boot                                    finish the renames and deletions left for the next "
    "start\n"
    "  programs                                list the removable programs\n"
    "  remove NAME                             run a removable program's uninstall\n"
    "  integrate [--remove]                    add (or take away) the file managers' actions\n";

void tell_user(const std::string& text) {
  user().message_box({nullptr, QString::fromStdString(text), QStringLiteral("filetools-shell"),
                      MessageButtons::Ok, MessageIcon::Warning});
}

// The handlers that could not take part, for a window: a few lines, however many failed.
std::string problems_text(const std::vector<std::string>& problems) {
  constexpr std::size_t shown = 8;
  constexpr std::size_t longest = 300;
  std::string text = "Some context-menu handlers could not be loaded:\n";
  for (std::size_t i = 0; i < problems.size() && i < shown; ++i) {
    const std::string& problem = problems[i];
    text += "\n" + (problem.size() <= longest ? problem : problem.substr(0, longest) + "...");
  }
  if (problems.size() > shown)
    text += "\n... and " + std::to_string(problems.size() - shown) + " more";
  return text;
}

std::filesystem::path own_program() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(host_program_name) : self;
}

int menu(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const MenuArguments parsed = parse_menu_arguments(arguments);
  const bool list = parsed.list;
  const bool choosing = parsed.choosing;
  const std::string& choose = parsed.choose;
  const std::vector<std::string>& paths = parsed.paths;
  if (paths.empty()) {
    err << "filetools-shell menu: no paths given\n";
    return 2;
  }
  ShellMenu shell_menu(paths);
  for (const auto& problem : shell_menu.problems()) err << "filetools-shell: " << problem << "\n";
  if (list) {
    for (const auto& entry : shell_menu.entries())
      out << (entry.separator ? "-" : entry.label) << "\n";
    return 0;
  }
  int chosen = -1;
  if (choosing) {
    chosen = shell_menu.find(choose);
    if (chosen < 0) {
      err << "filetools-shell menu: no item \"" << choose << "\" for this selection\n";
      return 1;
    }
  } else {
    // At the desktop nobody reads the error stream.
    const std::string problems = shell_menu.problems().empty()
                                     ? std::string{}
                                     : problems_text(shell_menu.problems()) + "\n\n";
    if (shell_menu.entries().empty()) {
      tell_user(problems + "There is nothing in the context menu for this selection.");
      return 0;
    }
    if (!problems.empty()) tell_user(problems_text(shell_menu.problems()));
    QMenu popup;
    for (std::size_t i = 0; i < shell_menu.entries().size(); ++i) {
      const auto& entry = shell_menu.entries()[i];
      if (entry.separator) {
        popup.addSeparator();
      } else {
        popup.addAction(QString::fromStdString(entry.label))->setData(static_cast<int>(i));
      }
    }
    QAction* picked = popup.exec(QCursor::pos());
    if (picked == nullptr) return 0;
    chosen = picked->data().toInt();
  }
  std::string error;
  if (!shell_menu.invoke(chosen, nullptr, error)) {
    err << "filetools-shell: " << error << "\n";
    if (!choosing) tell_user(error);
    return 1;
  }
  return 0;
}

int rundll(const std::vector<std::string>& arguments, std::ostream& err) {
  if (arguments.empty()) {
    err << "usage: filetools-shell rundll LIBRARY,ENTRY [ARGUMENTS...]\n";
    return 2;
  }
  const std::string& library_entry = arguments[0];
  const auto comma = library_entry.rfind(',');
  if (comma == std::string::npos || comma == 0 || comma + 1 == library_entry.size()) {
    err << "filetools-shell rundll: expected LIBRARY,ENTRY, got \"" << library_entry << "\"\n";
    return 2;
  }
  std::string command_line;
  for (std::size_t i = 1; i < arguments.size(); ++i)
    command_line += (i > 1 ? " " : "") + arguments[i];
  std::string error;
  void* library = load_library(library_entry.substr(0, comma), error);
  if (library == nullptr) {
    err << "filetools-shell rundll: " << error << "\n";
    return 1;
  }
  const std::string name = library_entry.substr(comma + 1);
  auto* entry = reinterpret_cast<com::RunDllEntryFunction>(dlsym(library, name.c_str()));
  if (entry == nullptr) {
    err << "filetools-shell rundll: " << library_entry.substr(0, comma) << " has no entry " << name
        << "\n";
    dlclose(library);
    return 1;
  }
  entry(nullptr, library, command_line.c_str(), com::SW_SHOWNORMAL);
  // The library stays loaded: an entry point may leave work behind (timers, objects).
  return 0;
}

int remove(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "usage: filetools-shell remove NAME\n";
    return 2;
  }
  const auto command = uninstall_command(arguments[0]);
  if (!command) {
    err << "filetools-shell remove: no removable program \"" << arguments[0] << "\"\n";
    return 1;
  }
  auto words = split_command_line(*command);
  if (words.empty()) return 1;
  // Our own runner runs here, so the uninstall's windows belong to this process.
  if (std::filesystem::path(words[0]).filename() == host_program_name) {
    words.erase(words.begin());
    int status = 0;
    {
      // The uninstall's registry changes, each root's in one change: a kill leaves a root
      // with all of the program's entries or with none of them.
      RegistryChangeGroup group;
      status = run_shell(words, out, err);
      std::error_code error;
      if (!group.commit(error)) {
        err << "filetools-shell remove: the registry: " << error.message() << "\n";
        status = 1;
      }
    }
    // An uninstall takes its own entry away; one still there is one that failed (its
    // window has said why).
    if (status == 0 && uninstall_command(arguments[0])) {
      err << "filetools-shell remove: the uninstall of \"" << arguments[0]
          << "\" did not finish; its entry is still there\n";
      status = 1;
    }
    for (const auto& problem : remove_empty_setup_folders())
      err << "filetools-shell remove: " << problem << "\n";
    return status;
  }
  QStringList rest;
  for (std::size_t i = 1; i < words.size(); ++i)
    rest << file_name_from_bytes(QByteArray::fromStdString(words[i]));
  QString reason;
  if (!user().start_program(file_name_from_bytes(QByteArray::fromStdString(words[0])), rest,
                            &reason)) {
    err << "filetools-shell remove: " << words[0] << ": " << reason.toStdString() << "\n";
    return 1;
  }
  return 0;
}

int setup(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() > 1) {
    err << "usage: filetools-shell setup [FILE.inf]\n";
    return 2;
  }
  std::filesystem::path inf;
  if (arguments.empty()) {
    const auto bundled = bundled_setup_information(own_program());
    if (!bundled) {
      err << "filetools-shell setup: no Joinder.inf installed with " << own_program().string()
          << "; name the setup information to install\n";
      return 1;
    }
    inf = *bundled;
  } else {
    inf = arguments[0];
  }
  std::string error;
  if (!run_setup(inf, error)) {
    err << "filetools-shell setup: " << error << "\n";
    return 1;
  }
  // What an uninstall leaves for the next start is done at login, by this entry. With
  // FILETOOLS_HOME set the suite's folders are not the session's, so no entry is made.
  if (std::getenv("FILETOOLS_HOME") != nullptr) return 0;
  const auto report = ensure_login_entry(integration_places(own_program()));
  for (const auto& path : report.written) out << "wrote " << path.string() << "\n";
  for (const auto& problem : report.problems) err << "filetools-shell setup: " << problem << "\n";
  return report.problems.empty() ? 0 : 1;
}

int integrate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const bool removing = arguments.size() == 1 && arguments[0] == "--remove";
  if (!arguments.empty() && !removing) {
    err << "usage: filetools-shell integrate [--remove]\n";
    return 2;
  }
  const auto places = integration_places(own_program());
  const auto report = removing ? remove_desktop_integration(places) : integrate_desktop(places);
  for (const auto& path : report.written) out << "wrote " << path.string() << "\n";
  for (const auto& path : report.removed) out << "removed " << path.string() << "\n";
  for (const auto& problem : report.problems)
    err << "filetools-shell integrate: " << problem << "\n";
  return report.problems.empty() ? 0 : 1;
}

}  // namespace

MenuArguments parse_menu_arguments(const std::vector<std::string>& arguments) {
  MenuArguments parsed;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    if (arguments[i] == "--list") {
      parsed.list = true;
    } else if (arguments[i] == "--choose" && i + 1 < arguments.size()) {
      parsed.choosing = true;
      parsed.choose = arguments[++i];
    } else {
      if (arguments[i] == "--") ++i;
      break;
    }
  }
  parsed.paths.assign(arguments.begin() + static_cast<long>(i), arguments.end());
  return parsed;
}

bool needs_windows(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  const std::string& command = arguments[0];
  if (command == "menu")
    return !parse_menu_arguments({arguments.begin() + 1, arguments.end()}).list;
  return command == "rundll" || command == "remove";
}

int run_shell(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    err << usage;
    return 2;
  }
  const std::string& command = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << usage;
    return 0;
  }
  if (command == "menu") return menu(rest, out, err);
  if (command == "rundll") return rundll(rest, err);
  if (command == "setup") return setup(rest, out, err);
  if (command == "boot") {
    auto failures = run_boot_renames();
    for (auto& problem : remove_empty_setup_folders()) failures.push_back(std::move(problem));
    for (const auto& failure : failures) err << "filetools-shell boot: " << failure << "\n";
    return failures.empty() ? 0 : 1;
  }
  if (command == "programs") {
    for (const auto& name : removable_programs()) out << name << "\n";
    return 0;
  }
  if (command == "remove") return remove(rest, out, err);
  if (command == "integrate") return integrate(rest, out, err);
  err << "filetools-shell: unknown command \"" << command << "\"\n" << usage;
  return 2;
}

}  // namespace plat::shell
