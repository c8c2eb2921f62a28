#include "plat/file_io.h"

#include <cerrno>

#include <unistd.h>

namespace plat {

std::error_code last_error() {
  return {errno, std::generic_category()};
}

bool write_all(int fd, const void* data, std::size_t size, std::error_code& error) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return false;
    }
    if (n == 0) {
      error = std::make_error_code(std::errc::no_space_on_device);
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace plat
