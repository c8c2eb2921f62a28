#include "twincal/core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/open_regular.h"
#include "plat/text_mode.h"
#include "twincal/core/messages.h"

namespace twincal {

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
  const int fd = plat::open_regular_file(path, O_RDONLY, error);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat info {};
  std::size_t room = 1 << 16;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    room = static_cast<std::size_t>(info.st_size) + 1;
  std::size_t size = 0;
  for (;;) {
    // One read for the whole file when its size holds; more room if it grew meanwhile.
    if (bytes.size() - size < 4096) bytes.resize(std::max(room, bytes.size() * 2));
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::error_code(errno, std::generic_category());
      ::close(fd);
      return std::nullopt;
    }
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(size);
  return split_text_lines(std::move(bytes));
}

std::optional<loaded_text> load_text_file(const std::string& path) {
  std::error_code error;
  auto text = read_text_lines(path, error);
  if (!text) show_message("Error opening file", message_kind::Error);
  return text;
}

}  // namespace twincal
