#include "integration_files.h"

#include <sys/stat.h>

#include "plat/atomic_file.h"
#include "plat/shell/made_folders.h"

namespace plat::shell {

namespace fs = std::filesystem;

bool write_if_changed(const IntegrationFile& file, IntegrationReport& report,
                      std::vector<fs::path>& made) {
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

void remove_file(const fs::path& path, IntegrationReport& report) {
  std::error_code error;
  if (fs::remove(path, error)) {
    report.removed.push_back(path);
  } else if (error) {
    report.problems.push_back(path.string() + ": " + error.message());
  }
}

}  // namespace plat::shell
