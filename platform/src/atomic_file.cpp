#include "plat/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_io.h"
#include "plat/replacement_file.h"
#include "plat/unique_fd.h"

namespace plat {

void sync_directory(const std::filesystem::path& dir) {
  const UniqueFd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

std::optional<LockFile> LockFile::acquire(const std::filesystem::path& path,
                                          std::error_code& error) {
  error.clear();
  // Never through a link: a planted link would have us create or lock a file elsewhere.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) {
    error = last_error();
    return std::nullopt;
  }
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error = last_error();
    return std::nullopt;
  }
  return LockFile(std::move(fd));
}

bool replace_file_contents(const std::filesystem::path& target, std::string_view contents,
                           std::error_code& error, mode_t mode_if_new) {
  auto file = ReplacementFile::create(target, error);
  return file && file->write(contents, error) &&
         file->commit(target_mode_or(file->target(), mode_if_new), error);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::error_code& error, std::size_t most) {
  error.clear();
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    error = last_error();
    return std::nullopt;
  }
  return read_whole_descriptor(fd.get(), error, most);
}

std::optional<std::string> read_whole_descriptor(int fd, std::error_code& error, std::size_t most) {
  error.clear();
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<std::uintmax_t>(st.st_size) > most) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    data.reserve(static_cast<size_t>(st.st_size));
  }
  char buffer[65536];
  for (;;) {
    // One byte past the limit is asked for, to tell a file of exactly `most` bytes from a
    // longer one (a file can grow after fstat, and a pipe has no size).
    const std::size_t room = most - std::min(most, data.size());
    const std::size_t want =
        std::min<std::size_t>(sizeof buffer, room == SIZE_MAX ? room : room + 1);
    ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = last_error();
      return std::nullopt;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > room) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace plat
