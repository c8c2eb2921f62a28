#include "plat/paths.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

std::filesystem::path env_path(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

std::filesystem::path user_home() {
  if (auto home = env_path("HOME"); !home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "/";
}

// XDG base directories must be absolute; a relative value is ignored.
std::filesystem::path xdg_directory(const char* variable, const char* fallback_under_home) {
  auto dir = env_path(variable);
  if (dir.empty() || dir.is_relative()) dir = user_home() / fallback_under_home;
  return dir / "filetools";
}

std::filesystem::path suite_home() {
  return env_path("FILETOOLS_HOME");
}

}  // namespace

std::filesystem::path registry_directory() {
  if (auto home = suite_home(); !home.empty()) return home / "registry";
  return xdg_directory("XDG_CONFIG_HOME", ".config") / "registry";
}

std::filesystem::path windows_directory() {
  if (auto home = suite_home(); !home.empty()) return home / "windows";
  return xdg_directory("XDG_CONFIG_HOME", ".config") / "windows";
}

std::filesystem::path system_directory() {
  if (auto home = suite_home(); !home.empty()) return home / "system";
  return xdg_directory("XDG_DATA_HOME", ".local/share") / "system";
}

bool ensure_directory(const std::filesystem::path& dir, std::error_code& error) {
  error.clear();
  if (std::filesystem::is_directory(dir, error)) return true;
  error.clear();
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  if (!std::filesystem::is_directory(dir, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

}  // namespace plat
