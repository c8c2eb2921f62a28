#include "twincal/core/output_file.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/atomic_file.h"
#include "plat/unique_file.h"

namespace twincal {
namespace {

std::error_code last_error() {
  return {errno, std::generic_category()};
}

bool write_all(int fd, const char* data, std::size_t size, std::error_code& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<output_file> output_file::create(const std::filesystem::path& target,
                                               std::error_code& error) {
  output_file file;
  file.target_ = std::filesystem::weakly_canonical(std::filesystem::absolute(target), error);
  if (error) return std::nullopt;
  auto unique = plat::create_unique_file(file.target_.parent_path(), ".twincal", error);
  if (!unique) return std::nullopt;
  file.fd_ = unique->fd;
  file.temp_path_ = unique->path;
  return file;
}

output_file::output_file(output_file&& other) noexcept
    : fd_(other.fd_),
      target_(std::move(other.target_)),
      temp_path_(std::move(other.temp_path_)),
      committed_(other.committed_) {
  other.fd_ = -1;
  other.temp_path_.clear();
}

output_file::~output_file() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_path_.empty()) (void)::unlink(temp_path_.c_str());
}

bool output_file::write(std::string_view data, std::error_code& error) {
  return write_all(fd_, data.data(), data.size(), error);
}

bool output_file::copy_until_eof(int source_fd, std::error_code& error) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(source_fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return false;
    }
    if (!write_all(fd_, buffer, static_cast<std::size_t>(n), error)) return false;
  }
}

bool output_file::sync(std::error_code& error) {
  if (::fsync(fd_) != 0) {
    error = last_error();
    return false;
  }
  return true;
}

bool output_file::commit(mode_t mode, std::error_code& error) {
  if (!sync(error)) return false;
  if (::fchmod(fd_, mode) != 0 || std::rename(temp_path_.c_str(), target_.c_str()) != 0) {
    error = last_error();
    return false;
  }
  committed_ = true;
  plat::sync_directory(target_.parent_path());
  return true;
}

mode_t target_mode_or(const std::filesystem::path& target, mode_t mode_if_new) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return mode_if_new;
  return info.st_mode & 07777;
}

}  // namespace twincal
