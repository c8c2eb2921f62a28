#include "twincal/core/text_file.h"

#include <cerrno>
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
  const std::string_view before_ctrl_z =
      std::string_view(bytes).substr(0, bytes.find(plat::kCtrlZ));
  if (const auto lf = before_ctrl_z.find('\n'); lf != std::string_view::npos) {
    text.crlf_line_ends = lf > 0 && before_ctrl_z[lf - 1] == '\r';
  }
  bytes.resize(plat::text_drop_cr(bytes.data(), bytes.size()));
  const std::string& content = bytes;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t lf = content.find('\n', start);
    if (lf == std::string::npos) {
      // The last line may lack its LF.
      text.lines.emplace_back(content, start);
      break;
    }
    text.lines.emplace_back(content, start, lf - start);
    start = lf + 1;
  }
  text.line_count = static_cast<int32_t>(text.lines.size());
  return text;
}

std::optional<loaded_text> read_text_lines(const std::string& path, std::error_code& error) {
  const int fd = plat::open_regular_file(path, O_RDONLY, error);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::error_code(errno, std::generic_category());
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return split_text_lines(std::move(bytes));
}

std::optional<loaded_text> load_text_file(const std::string& path) {
  std::error_code error;
  auto text = read_text_lines(path, error);
  if (!text) show_message("Error opening file", message_kind::Error);
  return text;
}

}  // namespace twincal
