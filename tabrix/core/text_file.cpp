#include "tabrix/core/text_file.h"

#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/atomic_file.h"
#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"
#include "tabrix/core/io_error.h"

namespace tabrix {

std::string ReadTextFile(const std::filesystem::path& path, std::int64_t limit) {
  std::error_code error;
  const plat::UniqueFd fd(plat::open_regular_file(path, O_RDONLY, error));
  if (!fd) ThrowFileError("open", path, error);
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && info.st_size > limit) {
    throw EInOutError("Cannot read \"" + path.string() + "\": it holds " +
                      std::to_string(info.st_size) + " bytes, more than the " +
                      std::to_string(limit) + " such a file can hold");
  }
  std::optional<std::string> text = plat::read_whole_descriptor(fd.get(), error);
  if (!text) ThrowFileError("read", path, error);
  return std::move(*text);
}

}  // namespace tabrix
