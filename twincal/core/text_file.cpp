#include "twincal/core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/open_regular.h"
#include "plat/text_mode.h"
#include "twincal/core/messages.h"

namespace twincal {
namespace {

class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> read_all(const std::string& path, std::error_code& error) {
  const descriptor fd(plat::open_regular_file(path, O_RDONLY, error));
  if (fd.get() < 0) return std::nullopt;
  std::string bytes;
  struct stat info {};
  std::size_t room = std::size_t{1} << 16;
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    room = static_cast<std::size_t>(info.st_size) + 1;
  }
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
  return bytes;
}

}  // namespace

loaded_text split_text_lines(std::string bytes) {
  loaded_text text;
  if (const auto ctrl_z = bytes.find(plat::kCtrlZ); ctrl_z != std::string::npos) {
    bytes.resize(ctrl_z);
  }
  if (const auto lf = bytes.find('\n'); lf != std::string::npos) {
    text.crlf_line_ends = lf > 0 && bytes[lf - 1] == '\r';
  }
  if (bytes.find('\r') != std::string::npos) {
    bytes.resize(plat::text_drop_cr(bytes.data(), bytes.size()));
  }
  text.lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  const char* at = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  while (at < end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    // The last line may lack its LF.
    const char* line_end = lf == nullptr ? end : lf;
    text.lines.emplace_back(at, line_end);
    at = line_end + 1;
  }
  text.line_count = static_cast<int32_t>(text.lines.size());
  return text;
}

std::optional<loaded_text> read_text_lines(const std::string& path, std::error_code& error) {
  // A file too large for memory is a file that cannot be loaded, not the end of the program.
  try {
    auto bytes = read_all(path, error);
    if (!bytes) return std::nullopt;
    return split_text_lines(std::move(*bytes));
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
  if (!text) show_message("Error opening file", message_kind::Error);
  return text;
}

}  // namespace twincal
