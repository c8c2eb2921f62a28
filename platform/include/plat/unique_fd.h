#pragma once
// A file descriptor with exactly one owner: closed when the owner goes, handed on only by
// moving. Every descriptor the suite opens and closes by hand lives in one of these.
//
//   plat::UniqueFd fd(::open(name, O_RDONLY | O_CLOEXEC));
//   if (!fd) return plat::last_error();
//   ... read(fd.get(), ...) ...   // closed at the end of the scope, on every path

#include <system_error>
#include <utility>

#include <cerrno>

#include <unistd.h>

namespace plat {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

  // Gives the descriptor up; the caller closes it.
  int release() noexcept { return std::exchange(fd_, -1); }
  // Closes the descriptor held (if any) and holds `fd` instead.
  void reset(int fd = -1) noexcept {
    const int old = std::exchange(fd_, fd);
    if (old >= 0 && old != fd) ::close(old);
  }
  // Closes now and says whether close() succeeded: some file systems report a failed
  // write only there. The descriptor is gone either way (close is never retried).
  bool close(std::error_code& error) noexcept {
    const int old = std::exchange(fd_, -1);
    if (old < 0 || ::close(old) == 0) return true;
    error = {errno, std::generic_category()};
    return false;
  }

 private:
  int fd_ = -1;
};

}  // namespace plat
