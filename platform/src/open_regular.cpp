#include "plat/open_regular.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_io.h"
#include "plat/unique_fd.h"

namespace plat {
namespace {

class NotRegularCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "plat.file_type"; }
  std::string message(int /*value*/) const override { return "not a regular file"; }
  std::error_condition default_error_condition(int value) const noexcept override {
    return {value, std::generic_category()};
  }
};

const NotRegularCategory& not_regular_category() {
  static const NotRegularCategory category;
  return category;
}

}  // namespace

std::error_code not_a_regular_file_error() {
  // Compares equal to std::errc::invalid_argument, reads as "not a regular file".
  return {EINVAL, not_regular_category()};
}

namespace {

// A directory keeps EISDIR (so callers can tell it apart), with the same message.
std::error_code not_regular_error_for(mode_t mode) {
  if (S_ISDIR(mode)) return {EISDIR, not_regular_category()};
  return not_a_regular_file_error();
}

}  // namespace

int open_regular_file(const std::filesystem::path& path, int flags, std::error_code& error) {
  error.clear();
  UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd) {
    error = last_error();
    // A directory opened for writing, or a FIFO opened for writing with no reader.
    struct stat st {};
    if ((errno == EISDIR || errno == ENXIO) && ::stat(path.c_str(), &st) == 0 &&
        !S_ISREG(st.st_mode)) {
      error = not_regular_error_for(st.st_mode);
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = last_error();
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = not_regular_error_for(st.st_mode);
    return -1;
  }
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
    error = last_error();
    return -1;
  }
  return fd.release();
}

}  // namespace plat
