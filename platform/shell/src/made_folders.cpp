#include "plat/shell/made_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "plat/atomic_file.h"
#include "plat/shell/desktop_escaping.h"

namespace plat::shell {

namespace fs = std::filesystem;

namespace {

// Every folder on the way to `dir` that does not exist yet, outermost first.
std::vector<fs::path> missing_folders(const fs::path& dir) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = dir; !at.empty() && !fs::exists(fs::symlink_status(at, error));
       at = at.parent_path()) {
    missing.insert(missing.begin(), at);
    if (at == at.parent_path()) break;
  }
  return missing;
}

}  // namespace

bool make_folders(const fs::path& dir, std::vector<fs::path>& made, std::error_code& error) {
  for (const auto& folder : missing_folders(dir)) {
    if (::mkdir(folder.c_str(), 0700) == 0) {
      made.push_back(folder);
    } else if (errno != EEXIST) {
      error = {errno, std::generic_category()};
      return false;
    }
  }
  std::error_code status;
  if (!fs::is_directory(dir, status)) {
    error = status ? status : std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

std::vector<fs::path> read_folder_record(const fs::path& record) {
  std::error_code error;
  const auto text = read_whole_file(record, error);
  std::vector<fs::path> folders;
  if (!text) return folders;
  std::string line;
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c == '\\' && i + 1 < text->size()) {
      const char next = (*text)[++i];
      line += next == 'n' ? '\n' : next;
    } else if (c == '\n') {
      if (!line.empty()) folders.emplace_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) folders.emplace_back(line);
  return folders;
}

bool write_folder_record(const fs::path& record, const std::vector<fs::path>& folders,
                         std::error_code& error) {
  error.clear();
  if (folders.empty()) {
    fs::remove(record, error);
    return !error;
  }
  std::string text;
  std::vector<fs::path> written;
  for (const auto& folder : folders) {
    // A folder the user removed and a later run made again is listed once.
    if (std::find(written.begin(), written.end(), folder) != written.end()) continue;
    written.push_back(folder);
    text += key_file_value(folder.string()) + "\n";
  }
  return replace_file_contents(record, text, error, 0600);
}

}  // namespace plat::shell
