#include "plat/unique_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace plat {

std::optional<UniqueFile> create_unique_file(const std::filesystem::path& dir,
                                             std::string_view prefix, std::error_code& error,
                                             std::string_view suffix) {
  error.clear();
  // Start at a random number so that programs making names in the same folder at once
  // rarely collide; O_EXCL settles any collision that does happen.
  std::random_device seed;
  std::uint32_t number = seed() & 0xFFFFu;
  constexpr int attempts = 0x10000;
  for (int i = 0; i < attempts; ++i, number = (number + 1) & 0xFFFFFFu) {
    if (number == 0) continue;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(number));
    std::string name(prefix);
    name += digits;
    name += suffix;
    std::filesystem::path path = dir / name;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return UniqueFile{fd, std::move(path)};
    if (errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return std::nullopt;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace plat
