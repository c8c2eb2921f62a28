#pragma once
// Loading a text file as lines.
//
// Text mode: every CR byte is dropped wherever it stands, and a Ctrl-Z byte ends the text.
// A line ends at LF or at the end of the file; every other byte value is line content. Only
// regular files are read (a FIFO, device or directory is refused without blocking).

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace twincal {

struct loaded_text {
  std::vector<std::string> lines;
  int32_t line_count = 0;
  bool crlf_line_ends = false;  // the first line ended in CR LF on disk
};

// Reads without telling the user anything; for callers off the window's thread.
std::optional<loaded_text> read_text_lines(const std::string& path, std::error_code& error);

// Reads the file; on failure shows "Error opening file" (Error) and gives nothing.
std::optional<loaded_text> load_text_file(const std::string& path);

// Splits bytes as a file read in text mode (used by read_text_lines).
loaded_text split_text_lines(std::string bytes);

}  // namespace twincal
