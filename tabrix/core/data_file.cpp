#include "tabrix/core/data_file.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_io.h"
#include "plat/open_regular.h"
#include "plat/shared_file.h"

namespace tabrix {

std::optional<DataFile> DataFile::Open(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  const int fd = plat::open_regular_file(path, O_RDONLY, error);
  if (fd < 0) return std::nullopt;
  // A shared lock: other readers are welcome, a writer of the suite holding the file
  // exclusively is not.
  while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    error = errno == EWOULDBLOCK ? plat::sharing_violation() : plat::last_error();
    ::close(fd);
    return std::nullopt;
  }
  // Records are read in order; tell the kernel so it reads ahead generously.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return DataFile(fd);
}

DataFile::DataFile(DataFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFile::~DataFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t DataFile::read(void* buffer, std::int64_t size, std::error_code& error) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, static_cast<std::size_t>(size));
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error = plat::last_error();
    return -1;
  }
}

std::int64_t DataFile::seek(std::int64_t offset, int whence, std::error_code& error) {
  const off_t at = ::lseek(fd_, offset, whence);
  if (at < 0) error = plat::last_error();
  return at;
}

std::int64_t DataFile::size(std::error_code& error) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    error = plat::last_error();
    return -1;
  }
  return info.st_size;
}

}  // namespace tabrix
