#include "plat/text_mode.h"

#include <cerrno>
#include <cstring>

#include "plat/atomic_file.h"

namespace plat {
namespace {

// Length of the text before the first Ctrl-Z.
std::size_t text_end(const char* data, std::size_t size) {
  const void* z = std::memchr(data, kCtrlZ, size);
  return z == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(z) - data);
}

void append_lf_as_crlf(std::string& out, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t lf = text.find('\n', at);
    if (lf == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, lf - at));
    out.append("\r\n");
    at = lf + 1;
  }
}

}  // namespace

std::size_t text_crlf_to_lf(char* data, std::size_t size) {
  size = text_end(data, size);
  // Fast path: copy runs between CRs with memmove.
  std::size_t out = 0;
  std::size_t in = 0;
  while (in < size) {
    const void* cr = std::memchr(data + in, '\r', size - in);
    std::size_t run_end =
        cr == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    if (out != in) std::memmove(data + out, data + in, run_end - in);
    out += run_end - in;
    in = run_end;
    if (in >= size) break;
    // data[in] is a CR: dropped only when an LF follows it.
    if (in + 1 < size && data[in + 1] == '\n') {
      ++in;
    } else {
      data[out++] = '\r';
      ++in;
    }
  }
  return out;
}

std::size_t text_drop_cr(char* data, std::size_t size) {
  size = text_end(data, size);
  std::size_t out = 0;
  for (std::size_t in = 0; in < size; ++in) {
    if (data[in] != '\r') data[out++] = data[in];
  }
  return out;
}

std::string text_crlf_to_lf(std::string_view bytes) {
  std::string text(bytes);
  text.resize(text_crlf_to_lf(text.data(), text.size()));
  return text;
}

std::string text_drop_cr(std::string_view bytes) {
  std::string text(bytes);
  text.resize(text_drop_cr(text.data(), text.size()));
  return text;
}

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

std::string text_lf_to_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32 + 16);
  append_lf_as_crlf(out, text);
  return out;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path, TextReading reading,
                                          std::error_code& error) {
  auto bytes = read_whole_file(path, error);
  if (!bytes) return std::nullopt;
  std::string& text = *bytes;
  char* const data = text.data();
  const std::size_t n = reading == TextReading::CrLfToLf ? text_crlf_to_lf(data, text.size())
                                                         : text_drop_cr(data, text.size());
  text.resize(n);
  return bytes;
}

TextWriter::~TextWriter() {
  std::error_code ignored;
  flush(ignored);
}

void TextWriter::write(std::string_view text) {
  if (error_) return;
  append_lf_as_crlf(buffer_, text);
  if (buffer_.size() >= 1 << 16) drain();
}

void TextWriter::drain() {
  if (error_ || buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) {
    error_ = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  }
  buffer_.clear();
}

bool TextWriter::flush(std::error_code& error) {
  drain();
  if (!error_ && std::fflush(stream_) != 0) {
    error_ = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  }
  error = error_;
  return !error_;
}

}  // namespace plat
