#pragma once
// Unique temporary files, made the only safe way: the name is taken by creating the file
// with O_CREAT | O_EXCL (mode 0600), never by testing whether a name exists first.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace plat {

struct UniqueFile {
  int fd = -1;  // open for reading and writing; the caller closes it
  std::filesystem::path path;
};

// Creates dir/<prefix><hex number><suffix>, trying numbers until one is free. The default
// suffix mirrors the platform's temporary names ("oct1A2F.tmp").
std::optional<UniqueFile> create_unique_file(const std::filesystem::path& dir,
                                             std::string_view prefix, std::error_code& error,
                                             std::string_view suffix = ".tmp");

}  // namespace plat
