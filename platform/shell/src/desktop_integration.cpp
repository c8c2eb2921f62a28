#include "plat/shell/desktop_integration.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "integration_files.h"
#include "plat/atomic_file.h"
#include "plat/shell/made_folders.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

fs::path environment_folder(const char* variable, const char* below_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / below_home;
}

// Every file integration writes whole (Thunar's list is merged instead).
std::vector<IntegrationFile> planned_files(const IntegrationPlaces& places) {
  std::vector<IntegrationFile> files = application_entries(places);
  files.push_back(dolphin_service_menu(places));
  files.push_back(nautilus_script(places));
  files.push_back(nemo_action(places));
  files.push_back(login_entry(places));
  return files;
}

// The folders integration made, so that removal takes away exactly those that are empty
// again (made_folders.h).
fs::path folder_record(const IntegrationPlaces& places) {
  return places.config_home / "filetools" / "integration-folders";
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
  std::vector<fs::path> leaves{folder_record(places).parent_path(),
                               thunar_actions_file(places).parent_path()};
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

IntegrationPlaces integration_places(const fs::path& host) {
  return {host, host.parent_path(), environment_folder("XDG_DATA_HOME", ".local/share"),
          environment_folder("XDG_CONFIG_HOME", ".config")};
}

IntegrationReport integrate_desktop(const IntegrationPlaces& places) {
  IntegrationReport report;
  bool applications_changed = false;
  const fs::path applications = applications_folder(places);
  std::vector<fs::path> made;
  for (const auto& file : planned_files(places)) {
    if (write_if_changed(file, report, made) && file.path.parent_path() == applications)
      applications_changed = true;
  }
  const fs::path uca = thunar_actions_file(places);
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
  const fs::path applications = applications_folder(places);
  bool applications_changed = false;
  for (const fs::path& entry : application_entry_paths(places)) {
    const std::size_t before = report.removed.size();
    remove_file(entry, report);
    applications_changed = applications_changed || report.removed.size() != before;
  }
  for (const auto& file : planned_files(places))
    if (file.path.parent_path() != applications) remove_file(file.path, report);

  const fs::path uca = thunar_actions_file(places);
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
