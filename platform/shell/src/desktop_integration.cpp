#include "plat/shell/desktop_integration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDomDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "plat/atomic_file.h"
#include "plat/paths.h"
#include "plat/shell/made_folders.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* menu_id = "filetools-shell-menu";
constexpr const char* thunar_unique_id = "filetools-shell-menu";

struct Tool {
  const char* program;
  const char* name;
  const char* generic_name;
  const char* comment;
  const char* mime_types;  // empty: the tool claims no type
};

constexpr Tool tools[] = {
    {"octiva", "Octiva", "Hex Editor", "Edit any file byte by byte", "application/octet-stream;"},
    {"tabrix", "Tabrix", "Record File Viewer", "View and analyse files of fixed-length records",
     ""},
    {"twincal", "Twincal", "Compare and Merge", "Compare two text files and merge them",
     "text/plain;"},
};

fs::path environment_folder(const char* variable, const char* below_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / below_home;
}

std::string exec_line(const fs::path& program, const std::string& rest) {
  return key_file_value(desktop_exec_argument(program.string()) + rest);
}

// A command line for a file manager that splits it as a POSIX shell does and then
// replaces its own field codes (%F): the program is one shell word, its "%" doubled.
std::string field_code_command(const fs::path& program, const std::string& rest) {
  std::string command;
  for (const char c : shell_word(program.string())) {
    command += c;
    if (c == '%') command += '%';
  }
  return command + rest;
}

struct Planned {
  fs::path path;
  std::string contents;
  mode_t mode;
};

// Runs `filetools-shell boot` at every login, so that what an uninstall leaves for the
// next start is done then.
Planned login_entry(const IntegrationPlaces& places) {
  return {places.config_home / "autostart" / "filetools-shell-boot.desktop",
          "[Desktop Entry]\nType=Application\nName=File tools start-up work\n"
          "Comment=Finishes the deletions an uninstall left for the next start\nExec=" +
              exec_line(places.host, " boot") + "\nTryExec=" +
              key_file_value(places.host.string()) + "\nTerminal=false\nNoDisplay=true\n",
          0644};
}

std::vector<Planned> planned_files(const IntegrationPlaces& places) {
  std::vector<Planned> files;
  const fs::path applications = places.data_home / "applications";
  for (const Tool& tool : tools) {
    const fs::path program = places.programs / tool.program;
    std::error_code error;
    if (!fs::exists(program, error)) continue;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(tool.name) +
                        "\nGenericName=" + tool.generic_name + "\nComment=" + tool.comment +
                        "\nExec=" + exec_line(program, " %F") +
                        "\nTryExec=" + key_file_value(program.string()) +
                        "\nTerminal=false\nCategories=Utility;\n";
    if (tool.mime_types[0] != '\0') entry += "MimeType=" + std::string(tool.mime_types) + "\n";
    files.push_back(
        {applications / ("filetools-" + std::string(tool.program) + ".desktop"), entry, 0644});
  }
  files.push_back(
      {places.data_home / "kio" / "servicemenus" / (std::string(menu_id) + ".desktop"),
       "[Desktop Entry]\nType=Service\nName=File tools\nMimeType=all/all;\n"
       "Actions=openContextMenu;\nX-KDE-Protocols=file\n\n[Desktop Action openContextMenu]\nName=" +
           std::string(menu_action_label) + "\nExec=" + exec_line(places.host, " menu -- %F") +
           "\n",
       0755});
  files.push_back({places.data_home / "nautilus" / "scripts" / menu_action_label,
                   "#!/bin/sh\n# The file tools context menu for the selected files.\nexec " +
                       shell_word(places.host.string()) + " menu -- \"$@\"\n",
                   0755});
  files.push_back({places.data_home / "nemo" / "actions" / (std::string(menu_id) + ".nemo_action"),
                   "[Nemo Action]\nName=" + std::string(menu_action_label) +
                       "\nComment=The file tools context menu for the selection\nExec=" +
                       key_file_value(field_code_command(places.host, " menu -- %F")) +
                       "\nSelection=any\nExtensions=any;\nQuote=double\n",
                   0644});
  files.push_back(login_entry(places));
  return files;
}

// The folders integration made, so that removal takes away exactly those that are empty
// again (made_folders.h).
fs::path folder_record(const IntegrationPlaces& places) {
  return places.config_home / "filetools" / "integration-folders";
}

// Writes only what differs, so a second run changes nothing.
bool write_if_changed(const Planned& file, IntegrationReport& report, std::vector<fs::path>& made) {
  std::error_code error;
  const auto existing = read_whole_file(file.path, error);
  struct stat info {};
  const bool same_mode = stat(file.path.c_str(), &info) == 0 && (info.st_mode & 07777) == file.mode;
  if (existing && *existing == file.contents && same_mode) return false;
  if (!make_folders(file.path.parent_path(), made, error) ||
      !replace_file_contents(file.path, file.contents, error, file.mode) ||
      chmod(file.path.c_str(), file.mode) != 0) {
    report.problems.push_back(file.path.string() + ": " +
                              (error ? error.message() : "cannot set its mode"));
    return false;
  }
  report.written.push_back(file.path);
  return true;
}

QDomElement text_element(QDomDocument& document, const QString& name, const QString& text) {
  QDomElement element = document.createElement(name);
  if (!text.isNull()) element.appendChild(document.createTextNode(text));
  return element;
}

QDomElement thunar_action(QDomDocument& document, const IntegrationPlaces& places) {
  QDomElement action = document.createElement(QStringLiteral("action"));
  const auto add = [&](const char* name, const QString& text) {
    action.appendChild(text_element(document, QString::fromLatin1(name), text));
  };
  add("icon", QString());
  add("name", QString::fromLatin1(menu_action_label));
  add("submenu", QString());
  add("unique-id", QString::fromLatin1(thunar_unique_id));
  add("command", QString::fromStdString(field_code_command(places.host, " menu -- %F")));
  add("description", QStringLiteral("The file tools context menu for the selection"));
  add("range", QStringLiteral("1-1000000"));
  add("patterns", QStringLiteral("*"));
  for (const char* kind :
       {"directories", "audio-files", "image-files", "other-files", "text-files", "video-files"})
    add(kind, QString());
  return action;
}

bool is_ours(const QDomElement& action) {
  return action.firstChildElement(QStringLiteral("unique-id")).text() ==
         QString::fromLatin1(thunar_unique_id);
}

// Thunar's actions with ours put in (or taken out); nullopt when the user's file does not
// parse, which is then left alone.
std::optional<std::string> merged_thunar_actions(const std::optional<std::string>& existing,
                                                 const IntegrationPlaces* places) {
  QDomDocument document;
  // A new file starts from parsed text too, so that it comes out as the next run reads it.
  const std::string text =
      existing ? *existing
               : std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions/>\n");
  if (!document.setContent(QByteArray::fromStdString(text))) return std::nullopt;
  QDomElement actions = document.documentElement();
  if (actions.isNull()) {
    actions = document.createElement(QStringLiteral("actions"));
    document.appendChild(actions);
  }
  if (actions.tagName() != QStringLiteral("actions")) return std::nullopt;
  QDomElement ours;
  for (QDomElement action = actions.firstChildElement(QStringLiteral("action")); !action.isNull();
       action = action.nextSiblingElement(QStringLiteral("action"))) {
    if (is_ours(action)) {
      ours = action;
      break;
    }
  }
  if (places != nullptr) {
    const QDomElement fresh = thunar_action(document, *places);
    if (ours.isNull()) {
      actions.appendChild(fresh);
    } else {
      actions.replaceChild(fresh, ours);  // in place, so a second run changes nothing
    }
  } else if (ours.isNull()) {
    return existing;  // nothing of ours in it: left exactly as it is
  } else {
    actions.removeChild(ours);
    if (actions.firstChildElement(QStringLiteral("action")).isNull())
      return std::string{};  // only ours was there: the file goes
  }
  return document.toString(2).toStdString();
}

void update_desktop_database(const fs::path& applications) {
  std::error_code error;
  if (!fs::is_directory(applications, error)) return;
  // GNOME, Cinnamon and Xfce read the types of entries only from this cache.
  QProcess::execute(QStringLiteral("update-desktop-database"),
                    {QString::fromStdString(applications.string())});
}

void remove_file(const fs::path& path, IntegrationReport& report) {
  std::error_code error;
  if (fs::remove(path, error)) {
    report.removed.push_back(path);
  } else if (error) {
    report.problems.push_back(path.string() + ": " + error.message());
  }
}

// Adds the folders just made to the record (creating the record's own folder if need be,
// which is then recorded too).
void record_folders(const IntegrationPlaces& places, std::vector<fs::path> made,
                    IntegrationReport& report) {
  const fs::path record = folder_record(places);
  std::vector<fs::path> folders = read_folder_record(folder_record(places));
  std::error_code error;
  std::vector<fs::path> own;
  if (!make_folders(record.parent_path(), own, error)) {
    report.problems.push_back(record.string() + ": " + error.message());
    return;
  }
  folders.insert(folders.end(), own.begin(), own.end());
  folders.insert(folders.end(), made.begin(), made.end());
  if (!write_folder_record(record, folders, error))
    report.problems.push_back(record.string() + ": " + error.message());
}

// Every folder a file of ours lives in, with the folders above it up to the root.
bool on_our_way(const IntegrationPlaces& places, const fs::path& folder) {
  std::vector<fs::path> leaves{folder_record(places).parent_path(), places.config_home / "Thunar"};
  for (const auto& file : planned_files(places)) leaves.push_back(file.path.parent_path());
  for (const auto& leaf : leaves)
    for (fs::path at = leaf; !at.empty(); at = at.parent_path()) {
      if (at == folder) return true;
      if (at == at.parent_path()) break;
    }
  return false;
}

// Takes away the folders integration made that are empty now, innermost first. rmdir
// refuses a folder that holds anything, so a file the user put there keeps its folder.
void remove_made_folders(const IntegrationPlaces& places, IntegrationReport& report) {
  std::vector<fs::path> folders = read_folder_record(folder_record(places));
  remove_file(folder_record(places), report);
  std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
    return a.native().size() > b.native().size();
  });
  for (const auto& folder : folders) {
    if (!on_our_way(places, folder)) continue;  // a record edited by hand names only ours
    if (::rmdir(folder.c_str()) == 0) {
      report.removed.push_back(folder);
    } else if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT) {
      report.problems.push_back(folder.string() + ": " +
                                std::error_code(errno, std::generic_category()).message());
    }
  }
}

}  // namespace

std::string desktop_exec_argument(const std::string& argument) {
  std::string escaped;
  bool needs_quotes = argument.empty();
  for (const char c : argument) {
    if (c == '%') {
      escaped += "%%";
      continue;
    }
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
      needs_quotes = true;
    if (c == '"' || c == '`' || c == '$' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return needs_quotes ? "\"" + escaped + "\"" : escaped;
}

std::string shell_word(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789/._+-,:@") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

IntegrationPlaces integration_places(const fs::path& host) {
  return {host, host.parent_path(), environment_folder("XDG_DATA_HOME", ".local/share"),
          environment_folder("XDG_CONFIG_HOME", ".config")};
}

IntegrationReport integrate_desktop(const IntegrationPlaces& places) {
  IntegrationReport report;
  bool applications_changed = false;
  const fs::path applications = places.data_home / "applications";
  std::vector<fs::path> made;
  for (const auto& file : planned_files(places)) {
    if (write_if_changed(file, report, made) && file.path.parent_path() == applications)
      applications_changed = true;
  }
  const fs::path uca = places.config_home / "Thunar" / "uca.xml";
  std::error_code error;
  const auto existing = read_whole_file(uca, error);
  if (!existing && error != std::errc::no_such_file_or_directory) {
    report.problems.push_back(uca.string() + ": " + error.message());
  } else if (const auto merged = merged_thunar_actions(existing, &places)) {
    write_if_changed({uca, *merged, 0644}, report, made);
  } else {
    report.problems.push_back(uca.string() + ": not a list of actions; left as it is");
  }
  if (applications_changed) update_desktop_database(applications);
  if (!made.empty()) record_folders(places, made, report);
  return report;
}

IntegrationReport ensure_login_entry(const IntegrationPlaces& places) {
  IntegrationReport report;
  std::vector<fs::path> made;
  write_if_changed(login_entry(places), report, made);
  if (!made.empty()) record_folders(places, made, report);
  return report;
}

IntegrationReport remove_desktop_integration(const IntegrationPlaces& places) {
  IntegrationReport report;
  const fs::path applications = places.data_home / "applications";
  bool applications_changed = false;
  for (const Tool& tool : tools) {
    const fs::path entry = applications / ("filetools-" + std::string(tool.program) + ".desktop");
    const std::size_t before = report.removed.size();
    remove_file(entry, report);
    applications_changed = applications_changed || report.removed.size() != before;
  }
  for (const auto& file : planned_files(places))
    if (file.path.parent_path() != applications) remove_file(file.path, report);

  const fs::path uca = places.config_home / "Thunar" / "uca.xml";
  std::error_code error;
  if (const auto existing = read_whole_file(uca, error)) {
    const auto merged = merged_thunar_actions(existing, nullptr);
    if (!merged) {
      report.problems.push_back(uca.string() + ": not a list of actions; left as it is");
    } else if (merged->empty()) {
      remove_file(uca, report);
    } else {
      std::vector<fs::path> made;
      write_if_changed({uca, *merged, 0644}, report, made);
    }
  }
  if (applications_changed) {
    update_desktop_database(applications);
    // The cache that database made for our entries alone is ours too.
    bool other_entries = false;
    for (const auto& entry : fs::directory_iterator(applications, error))
      other_entries = other_entries || entry.path().extension() == ".desktop";
    if (!other_entries) remove_file(applications / "mimeinfo.cache", report);
  }
  remove_made_folders(places, report);
  return report;
}

}  // namespace plat::shell
