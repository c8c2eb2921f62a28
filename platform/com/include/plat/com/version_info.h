#pragma once
// A library's version block, compiled into the library in a section of its own and read
// back through the library file's path, as the platform's version queries read the
// version resource.
//
// The block is a run of zero-terminated strings, query path then value, ended by an empty
// path:
//   "\VarFileInfo\Translation" "080904b0"
//   "\StringFileInfo\080904b0\FileDescription" "Concatenate Context Menu Extension" ...
// Declare one with FILETOOLS_VERSION_BLOCK (below).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::com {

constexpr const char* version_section_name = ".filetools_version";

// Puts a constant into the version section and keeps it even when nothing refers to it.
#define FILETOOLS_VERSION_BLOCK [[gnu::section(".filetools_version"), gnu::used]]

// The version block of an ELF file; nullopt when the file cannot be read, is no ELF file
// or has no version section.
std::optional<std::vector<char>> read_file_version_info(const std::filesystem::path& file);

// A value of the block by its query path; nullopt when it has none.
std::optional<std::string_view> version_query_value(const std::vector<char>& block,
                                                    std::string_view query);

struct VersionTranslation {
  std::uint16_t language = 0;
  std::uint16_t code_page = 0;
};
// The first language and code page of "\VarFileInfo\Translation".
std::optional<VersionTranslation> version_translation(const std::vector<char>& block);

}  // namespace plat::com
