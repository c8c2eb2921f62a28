#pragma once
// A small text file the user named (a field list, a copybook) read whole: only a regular
// file, so that a FIFO or a device never blocks the program, and only up to a size that
// such a file can reasonably have.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tabrix {

// The file's bytes. A file that cannot be opened or read, or holds more than `limit`
// bytes, throws EInOutError naming it and the reason.
std::string ReadTextFile(const std::filesystem::path& path, std::int64_t limit);

}  // namespace tabrix
