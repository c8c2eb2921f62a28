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

std::size_t read_at(int fd, void* data, std::size_t size, std::int64_t offset,
                    std::error_code& error) {
  error.clear();
  auto* p = static_cast<unsigned char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n =
        ::pread(fd, p + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace plat
