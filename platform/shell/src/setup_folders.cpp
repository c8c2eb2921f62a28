#include "plat/shell/setup_folders.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "plat/paths.h"
#include "plat/shell/made_folders.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

fs::path record_file() {
  return windows_directory() / "setup-folders";
}

bool inside(const fs::path& folder, const fs::path& base) {
  const fs::path normal = folder.lexically_normal();
  const fs::path relative = normal.lexically_relative(base.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool ours(const fs::path& folder) {
  return folder.is_absolute() &&
         (folder.lexically_normal() == system_directory().lexically_normal() ||
          inside(folder, system_directory()) || inside(folder, windows_directory()));
}

}  // namespace

void record_setup_folders(const std::vector<fs::path>& made) {
  if (made.empty()) return;
  std::vector<fs::path> folders = read_folder_record(record_file());
  folders.insert(folders.end(), made.begin(), made.end());
  std::error_code error;
  std::vector<fs::path> ignored;
  // A record that cannot be written only means the folders stay; the setup goes on.
  if (make_folders(windows_directory(), ignored, error))
    write_folder_record(record_file(), folders, error);
}

std::vector<std::string> remove_empty_setup_folders() {
  std::vector<std::string> problems;
  std::vector<fs::path> folders = read_folder_record(record_file());
  if (folders.empty()) return problems;
  std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
    return a.native().size() > b.native().size();
  });
  std::vector<fs::path> kept;
  for (const auto& folder : folders) {
    if (!ours(folder)) continue;  // a record edited by hand names only the setup's folders
    if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) continue;
    if (errno != ENOTEMPTY && errno != EEXIST)
      problems.push_back(folder.string() + ": " +
                         std::error_code(errno, std::generic_category()).message());
    kept.push_back(folder);
  }
  std::error_code error;
  if (!write_folder_record(record_file(), kept, error))
    problems.push_back(record_file().string() + ": " + error.message());
  return problems;
}

}  // namespace plat::shell
