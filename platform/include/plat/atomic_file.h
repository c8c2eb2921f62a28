#pragma once
// The two mechanisms every store of the suite writes through: an exclusive lock held on a
// lock file beside the data, and a whole-file replacement that never leaves half a file.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <cstddef>
#include <cstdint>

#include <sys/types.h>

#include "plat/unique_fd.h"

namespace plat {

// An exclusive advisory lock (flock) on `path`, which is created if needed and is never
// a symbolic link (ELOOP). Blocks until the lock is granted; released when the object goes
// away.
class LockFile {
 public:
  static std::optional<LockFile> acquire(const std::filesystem::path& path, std::error_code& error);

 private:
  explicit LockFile(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;  // closing it releases the lock
};

// Replaces `target` with `contents` through a ReplacementFile (replacement_file.h), with
// the target's permission bits or `mode_if_new` when there is no target yet. On any
// failure the target is untouched and nothing is left behind. A shorthand kept for the
// stores; new writers use ReplacementFile directly.
bool replace_file_contents(const std::filesystem::path& target, std::string_view contents,
                           std::error_code& error, mode_t mode_if_new = 0600);

// Syncs a folder, so that a rename or a new name in it survives a crash; best effort.
void sync_directory(const std::filesystem::path& dir);

// Reads a whole file. A missing file is an error with std::errc::no_such_file_or_directory;
// one longer than `most` bytes is an error with std::errc::file_too_large, and nothing
// past `most` is read (a reader of a small format gives its own limit).
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::error_code& error, std::size_t most = SIZE_MAX);
// The same from an open descriptor, from its current position to the end.
std::optional<std::string> read_whole_descriptor(int fd, std::error_code& error,
                                                 std::size_t most = SIZE_MAX);

}  // namespace plat
