#include "twincal/core/text_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "plat/open_regular.h"
#include "plat/unique_fd.h"
#include "twincal/core/messages.h"

namespace twincal {
namespace {

// How old a file's last change must be before its times are taken to tell it from any
// later state: more than the coarsest time stamps in use (two seconds).
constexpr time_t kSettledSeconds = 3;

std::atomic<wall_clock> test_clock{nullptr};

timespec wall_time() {
  if (const wall_clock clock = test_clock.load()) return clock();
  timespec now{};
  (void)::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool settled_before(const file_identity& identity, const timespec& now) {
  const time_t latest = std::max(identity.modified.tv_sec, identity.changed.tv_sec);
  return latest <= now.tv_sec - kSettledSeconds;
}

struct file_bytes {
  std::string bytes;
  std::optional<file_identity> identity;
};

std::optional<file_bytes> read_all(const std::string& path, std::error_code& error) {
  const timespec started = wall_time();
  const plat::UniqueFd fd(plat::open_regular_file(path, O_RDONLY, error));
  if (!fd) return std::nullopt;
  file_bytes read;
  std::string& bytes = read.bytes;
  struct stat before {};
  const bool have_before = ::fstat(fd.get(), &before) == 0;
  std::size_t room = std::size_t{1} << 16;
  if (have_before && before.st_size > 0) room = static_cast<std::size_t>(before.st_size) + 1;
  std::size_t size = 0;
  for (;;) {
    // One read for the whole file when its size holds; more room if it grew meanwhile.
    if (bytes.size() - size < 4096) bytes.resize(std::max(room, bytes.size() * 2));
    const ssize_t n = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::error_code(errno, std::generic_category());
      return std::nullopt;
    }
    size += static_cast<std::size_t>(n);
  }
  bytes.resize(size);
  struct stat after {};
  if (have_before && ::fstat(fd.get(), &after) == 0) {
    const file_identity identity = identity_of(before);
    if (identity == identity_of(after) && static_cast<off_t>(size) == identity.size &&
        settled_before(identity, started)) {
      read.identity = identity;
    }
  }
  return read;
}

}  // namespace

wall_clock set_wall_clock(wall_clock clock) {
  return test_clock.exchange(clock);
}

bool file_identity::operator==(const file_identity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         same_time(modified, other.modified) && same_time(changed, other.changed);
}

file_identity identity_of(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<file_identity> current_identity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return identity_of(info);
}

loaded_text split_text_lines(std::string bytes) {
  loaded_text text;
  if (const auto lf = bytes.find('\n'); lf != std::string::npos) {
    text.crlf_line_ends = lf > 0 && bytes[lf - 1] == '\r';
  }
  text.lines = text_lines::split(std::move(bytes));
  text.line_count = static_cast<int32_t>(text.lines.size());
  return text;
}

std::optional<loaded_text> read_text_lines(const std::string& path, std::error_code& error) {
  // A file too large for memory is a file that cannot be loaded, not the end of the program.
  try {
    auto read = read_all(path, error);
    if (!read) return std::nullopt;
    loaded_text text = split_text_lines(std::move(read->bytes));
    if (text.lines.size() > static_cast<std::size_t>(INT32_MAX)) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    text.identity = read->identity;
    return text;
  } catch (const std::bad_alloc&) {
    error = std::make_error_code(std::errc::not_enough_memory);
  } catch (const std::length_error&) {
    error = std::make_error_code(std::errc::not_enough_memory);
  }
  return std::nullopt;
}

std::optional<loaded_text> load_text_file(const std::string& path) {
  std::error_code error;
  auto text = read_text_lines(path, error);
  if (!text) show_message(file_message("Error opening file", path, error), message_kind::Error);
  return text;
}

}  // namespace twincal
