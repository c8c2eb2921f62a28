#pragma once
// Reading the host's own small text files (setup information, WININIT.INI) whole, without
// waiting on a pipe or filling memory with something that is not such a file.

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace plat::shell {

// The file's bytes; nullopt with `error` set (a message naming the file) when it cannot be
// opened, is not a regular file or holds more than `limit` bytes.
std::optional<std::string> read_small_text_file(const std::filesystem::path& path, off_t limit,
                                                std::string& error);

}  // namespace plat::shell
