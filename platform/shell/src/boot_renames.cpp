#include "plat/shell/boot_renames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "plat/file_io.h"
#include "plat/paths.h"
#include "plat/shell/small_text_file.h"

namespace plat::shell {

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool same_without_case(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  return true;
}

constexpr off_t largest_rename_file = off_t{1} << 20;

// "NUL=path": the one name goes, never what a folder holds. A link goes itself, whatever
// it points at; a folder is refused, so no entry can empty one.
std::error_code delete_entry(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? std::error_code{} : last_error();  // already gone: done
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  return unlink(path.c_str()) == 0 || errno == ENOENT ? std::error_code{} : last_error();
}

// At login the working folder is whatever the session has: a name that is not whole
// would act on a file nobody meant.
bool whole(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

}  // namespace

std::vector<std::string> run_boot_renames() {
  std::vector<std::string> failures;
  const auto file = windows_directory() / "WININIT.INI";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
    return failures;  // nothing left for this start
  // A list of a few names: a pipe or a huge file there is not one, and stays untouched.
  std::string problem;
  const auto text = read_small_text_file(file, largest_rename_file, problem);
  if (!text) {
    failures.push_back(problem);
    return failures;
  }
  bool in_rename = false;
  std::size_t start = 0;
  while (start < text->size()) {
    auto end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const std::string line = trim(text->substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      in_rename = same_without_case(line, "[rename]");
      continue;
    }
    const auto equals = line.find('=');
    if (!in_rename || equals == std::string::npos) continue;
    const std::string to = trim(line.substr(0, equals));
    const std::string from = trim(line.substr(equals + 1));
    if (from.empty()) continue;
    const bool deleting = same_without_case(to, "NUL");
    if (!whole(from) || (!deleting && !whole(to))) {
      failures.push_back(line + ": not a whole path; left alone");
      continue;
    }
    std::error_code step;
    if (deleting) {
      step = delete_entry(from);
    } else {
      std::filesystem::rename(from, to, step);
    }
    if (step) failures.push_back(line + ": " + step.message());
  }
  std::filesystem::remove(file, error);
  if (error) failures.push_back(file.string() + ": " + error.message());
  return failures;
}

}  // namespace plat::shell
