#include "plat/shell/small_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "plat/atomic_file.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"

namespace plat::shell {

std::optional<std::string> read_small_text_file(const std::filesystem::path& path, off_t limit,
                                                std::string& error) {
  std::error_code code;
  const UniqueFd fd(open_regular_file(path, O_RDONLY, code));
  if (!fd) {
    error = path.string() + ": " + code.message();
    return std::nullopt;
  }
  const std::string too_large =
      path.string() + ": too large (more than " + std::to_string(limit) + " bytes)";
  struct stat info {};
  std::optional<std::string> text;
  if (fstat(fd.get(), &info) != 0) {
    error = path.string() + ": " + std::error_code(errno, std::generic_category()).message();
  } else if (info.st_size > limit) {
    error = too_large;
  } else if (!(text = read_whole_descriptor(fd.get(), code))) {
    error = path.string() + ": " + code.message();
  } else if (text->size() > static_cast<std::size_t>(limit)) {
    error = too_large;  // it grew while it was read
    text.reset();
  }
  return text;
}

}  // namespace plat::shell
