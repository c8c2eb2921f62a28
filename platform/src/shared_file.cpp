#include "plat/shared_file.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_io.h"
#include "plat/open_regular.h"

namespace plat {
namespace {

class SharingCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "sharing"; }
  std::string message(int) const override { return "The file is being used by another program"; }
};

const SharingCategory& sharing_category() {
  static const SharingCategory category;
  return category;
}

}  // namespace

std::error_code sharing_violation() {
  return {1, sharing_category()};
}

bool is_sharing_violation(const std::error_code& error) {
  return error.category() == sharing_category();
}

std::optional<SharedFile> SharedFile::open(const std::filesystem::path& path, FileAccess access,
                                           FileShare share, std::error_code& error,
                                           FileCreation creation, FileKind kind) {
  error.clear();
  int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  // Truncation waits until the lock is held: truncating first would destroy a file that
  // another holder has open exclusively.
  if (creation == FileCreation::CreateAlways) flags |= O_CREAT;
  UniqueFd fd(kind == FileKind::RegularOnly ? open_regular_file(path, flags, error)
                                            : ::open(path.c_str(), flags, 0666));
  if (!fd) {
    if (!error) error = last_error();
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
    return std::nullopt;
  }
  if (share != FileShare::DenyNone) {
    int op = (share == FileShare::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd.get(), op) != 0) {
      if (errno == EINTR) continue;
      error = errno == EWOULDBLOCK ? sharing_violation() : last_error();
      return std::nullopt;
    }
  }
  if (creation == FileCreation::CreateAlways && ::ftruncate(fd.get(), 0) != 0) {
    error = last_error();
    return std::nullopt;
  }
  return SharedFile(std::move(fd), access);
}

std::int64_t SharedFile::read(void* buffer, std::int64_t size, std::error_code& error) {
  error.clear();
  for (;;) {
    ssize_t n = ::read(fd_.get(), buffer, static_cast<size_t>(size));
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    error = last_error();
    return -1;
  }
}

bool SharedFile::write(const void* buffer, std::int64_t size, std::error_code& error) {
  error.clear();
  if (size <= 0) return true;
  return write_all(fd_.get(), buffer, static_cast<std::size_t>(size), error);
}

std::int64_t SharedFile::seek(std::int64_t offset, int whence, std::error_code& error) {
  error.clear();
  off_t at = ::lseek(fd_.get(), offset, whence);
  if (at < 0) error = last_error();
  return at;
}

std::int64_t SharedFile::size(std::error_code& error) const {
  error.clear();
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) {
    error = last_error();
    return -1;
  }
  return st.st_size;
}

bool SharedFile::truncate(std::int64_t length, std::error_code& error) {
  error.clear();
  if (::ftruncate(fd_.get(), length) == 0) return true;
  error = last_error();
  return false;
}

bool SharedFile::sync(std::error_code& error) {
  error.clear();
  if (::fsync(fd_.get()) == 0) return true;
  error = last_error();
  return false;
}

bool SharedFile::close(std::error_code& error) {
  error.clear();
  return fd_.close(error);
}

}  // namespace plat
