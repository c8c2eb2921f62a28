#pragma once
// Private profile files (INI): the settings files of the tools that keep them outside the
// registry.
//
// Sections and keys are matched without regard to case; a value is the text after '=',
// trimmed of blanks, with one pair of enclosing quotes removed. A bare file name (no
// folder part) names a file in the Windows directory. A write changes one line (or adds
// one) and keeps the rest of the file as it was, in its order, under a lock, through a
// synced temporary file renamed over the old one.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace plat {

// Where `file` lives: a bare name is in windows_directory(), anything else as given.
std::filesystem::path profile_path(const std::filesystem::path& file);

std::string profile_get_string(std::string_view section, std::string_view key,
                               std::string_view default_value, const std::filesystem::path& file);

// The value's leading decimal number (an optional sign, then digits; values beyond the
// int range saturate); `default_value` when the key is missing or the value does not start
// with a number.
int profile_get_int(std::string_view section, std::string_view key, int default_value,
                    const std::filesystem::path& file);

// Sets key=value in the section, adding the section or key when missing. A value with a
// line break cannot be stored in the format and is refused (invalid_argument).
bool profile_write_string(std::string_view section, std::string_view key, std::string_view value,
                          const std::filesystem::path& file, std::error_code& error);

}  // namespace plat
