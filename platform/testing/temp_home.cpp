#include "temp_home.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "plat/atomic_file.h"

namespace plat::testkit {

TempHome::TempHome() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "filetools-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  home_ = dir_ / "home";
  if (const char* old = std::getenv("FILETOOLS_HOME")) {
    had_home_ = true;
    saved_home_ = old;
  }
  ::setenv("FILETOOLS_HOME", home_.c_str(), 1);
}

TempHome::~TempHome() {
  if (had_home_) {
    ::setenv("FILETOOLS_HOME", saved_home_.c_str(), 1);
  } else {
    ::unsetenv("FILETOOLS_HOME");
  }
  std::error_code ignored;
  // Tests may leave read-only files or folders behind on purpose.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path TempHome::write_file(std::string_view name, std::string_view bytes) const {
  std::filesystem::path path = dir_ / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string read_file(const std::filesystem::path& path) {
  std::error_code error;
  return plat::read_whole_file(path, error).value_or(std::string());
}

std::vector<std::string> file_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat::testkit
