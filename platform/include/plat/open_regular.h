#pragma once
// Opening a file that must be a regular file, without ever blocking on a special one.

#include <filesystem>
#include <system_error>

namespace plat {

// Opens `path` with `flags` (O_CLOEXEC is added), refusing anything that is not a regular
// file: a FIFO, socket, device or directory gives -1 with an error whose message says
// "not a regular file" (equal to std::errc::invalid_argument; a directory's equals
// std::errc::is_a_directory). The open itself is non-blocking, so a
// FIFO without a writer cannot hang the caller; O_NONBLOCK is cleared again before the
// descriptor is returned. Returns the descriptor, or -1 with `error` set.
int open_regular_file(const std::filesystem::path& path, int flags, std::error_code& error);

// The error open_regular_file gives for a special file.
std::error_code not_a_regular_file_error();

}  // namespace plat
