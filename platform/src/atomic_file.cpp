#include "plat/atomic_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/unique_file.h"

namespace plat {
namespace {

std::error_code last_error() {
  return {errno, std::generic_category()};
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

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
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
  error.clear();
  const std::filesystem::path dir = target.parent_path();
  // A hidden name beside the target: ".name.<number>.tmp".
  std::string prefix(".");
  prefix += target.filename().string();
  prefix += '.';
  auto temp = create_unique_file(dir.empty() ? std::filesystem::path(".") : dir, prefix, error);
  if (!temp) return false;

  mode_t mode = mode_if_new;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

  bool ok =
      write_all(temp->fd, contents) && ::fchmod(temp->fd, mode) == 0 && ::fsync(temp->fd) == 0;
  if (!ok) error = last_error();
  if (::close(temp->fd) != 0 && ok) {
    ok = false;
    error = last_error();
  }
  if (ok && ::rename(temp->path.c_str(), target.c_str()) != 0) {
    ok = false;
    error = last_error();
  }
  if (!ok) {
    ::unlink(temp->path.c_str());
    return false;
  }
  sync_directory(dir);
  return true;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::error_code& error) {
  error.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = last_error();
    return std::nullopt;
  }
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

}  // namespace plat
