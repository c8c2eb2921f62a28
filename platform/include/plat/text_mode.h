#pragma once
// Text mode: text files carry CR LF on disk and a bare LF in memory.
//
// Two readings exist because two tools read differently:
//   crlf_to_lf   CR directly followed by LF becomes LF; any other CR stays; a Ctrl-Z byte
//                (0x1A) ends the text (the difference engine's reading)
//   drop_cr      every CR is dropped; a Ctrl-Z byte ends the text (the merge tool's loading)
// Writing turns every LF into CR LF.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

inline constexpr char kCtrlZ = 0x1A;

enum class TextReading { CrLfToLf, DropCr };

// In place over a buffer; return the length of the translated text.
std::size_t text_crlf_to_lf(char* data, std::size_t size);
std::size_t text_drop_cr(char* data, std::size_t size);

std::string text_crlf_to_lf(std::string_view bytes);
std::string text_drop_cr(std::string_view bytes);
std::string text_lf_to_crlf(std::string_view text);

// The lines of a text held whole, each without its LF or CR LF; a last line without a line
// end counts, an empty text has none. The views point into `text`.
std::vector<std::string_view> text_lines(std::string_view text);

// Reads a whole file and translates it.
std::optional<std::string> read_text_file(const std::filesystem::path& path, TextReading reading,
                                          std::error_code& error);

// A buffered text-mode writer on an open stdio stream: LF becomes
// CR LF on the way out. Errors stick: once a write fails, ok() stays false and finish()
// reports it, so a full disk is never taken for a finished file.
class TextWriter {
 public:
  explicit TextWriter(std::FILE* stream) : stream_(stream) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter();

  void write(std::string_view text);
  bool ok() const { return !error_; }
  // Flushes what is buffered; returns false (with the cause) when anything failed.
  bool flush(std::error_code& error);

 private:
  void drain();

  std::FILE* stream_;
  std::string buffer_;
  std::error_code error_;
};

}  // namespace plat
