#pragma once
// Loading a text file as lines.
//
// Lines are bytes: a line ends at LF or at the end of the file, a CR right before the LF
// belongs to the line end, and every other byte (a lone CR, 0x1A and NUL included) is line
// content. The line ends are kept, so the file's bytes can be written back exactly. Only
// regular files are read (a FIFO, device or directory is refused without blocking).

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "twincal/core/text_lines.h"

namespace twincal {

// What tells one state of a file from another without reading it: the file (device and
// inode), its size, and the nanosecond times of its last change of contents and of status.
// Any write moves both times on; restoring the modification time (touch -r, an archiver)
// still moves the status time.
struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const file_identity& other) const;
};

file_identity identity_of(const struct stat& info);

// The file's identity as it is now (following links, as reading does); none when it cannot
// be had.
std::optional<file_identity> current_identity(const std::string& path);

struct loaded_text {
  text_lines lines;
  int32_t line_count = 0;
  bool crlf_line_ends = false;  // the first line ended in CR LF on disk
  // Set only when the lines are known to be the whole of the file in this state: it did not
  // change while it was read, and its last change is old enough that a later change cannot
  // carry the same times (file systems stamp times from a coarse clock, some in steps of
  // two seconds). While the file keeps this identity, reading it again would give the same
  // lines.
  std::optional<file_identity> identity;
};

// Reads without telling the user anything; for callers off the window's thread.
std::optional<loaded_text> read_text_lines(const std::string& path, std::error_code& error);

// Reads the file; on failure shows "Error opening file" with the path and the system's
// reason (Error) and gives nothing.
std::optional<loaded_text> load_text_file(const std::string& path);

// Test seam: the wall clock the settling rule compares a file's times with (null: the
// system's). Returns the one it replaces.
using wall_clock = timespec (*)();
wall_clock set_wall_clock(wall_clock clock);

// Splits a file's bytes into lines (used by read_text_lines).
loaded_text split_text_lines(std::string bytes);

}  // namespace twincal
