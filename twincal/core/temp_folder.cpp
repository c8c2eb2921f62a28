#include "twincal/core/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace twincal {

std::filesystem::path temp_parent_folder() {
  for (const char* name : {"TMP", "TMPDIR"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read-only use
    if (value != nullptr && *value != '\0') return value;
  }
  return "/tmp";
}

std::optional<private_temp_folder> private_temp_folder::create(std::error_code& error) {
  // mkdtemp makes the folder with mode 0700 and fails rather than reuse a name.
  // Absolute, so that the engine can never read the name as an option.
  const std::filesystem::path parent = std::filesystem::absolute(temp_parent_folder(), error);
  if (error) return std::nullopt;
  std::string pattern = (parent / "twincal-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  return private_temp_folder(std::filesystem::path(pattern));
}

private_temp_folder::private_temp_folder(private_temp_folder&& other) noexcept
    : folder_(std::move(other.folder_)) {
  other.folder_.clear();
}

private_temp_folder& private_temp_folder::operator=(private_temp_folder&& other) noexcept {
  if (this != &other) {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    folder_ = std::move(other.folder_);
    other.folder_.clear();
  }
  return *this;
}

private_temp_folder::~private_temp_folder() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path private_temp_folder::output_path() const {
  return folder_ / "diff0.$$$";
}

}  // namespace twincal
