#include "plat/atomic_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_io.h"
#include "plat/replacement_file.h"

namespace plat {

void sync_directory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::optional<LockFile> LockFile::acquire(const std::filesystem::path& path,
                                          std::error_code& error) {
  error.clear();
  // Never through a link: a planted link would have us create or lock a file elsewhere.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = last_error();
    return std::nullopt;
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error = last_error();
    ::close(fd);
    return std::nullopt;
  }
  return LockFile(fd);
}

LockFile::LockFile(LockFile&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

LockFile::~LockFile() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the flock
}

bool replace_file_contents(const std::filesystem::path& target, std::string_view contents,
                           std::error_code& error, mode_t mode_if_new) {
  auto file = ReplacementFile::create(target, error);
  return file && file->write(contents, error) &&
         file->commit(target_mode_or(file->target(), mode_if_new), error);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::error_code& error) {
  error.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = last_error();
    return std::nullopt;
  }
  auto data = read_whole_descriptor(fd, error);
  ::close(fd);
  return data;
}

std::optional<std::string> read_whole_descriptor(int fd, std::error_code& error) {
  error.clear();
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace plat
