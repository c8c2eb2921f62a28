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
#include <functional>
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
// A write the file system refused (a full disk, an unwritable or missing folder...) is also
// reported to the problem handler below, since a setting the user made is being lost.
bool profile_write_string(std::string_view section, std::string_view key, std::string_view value,
                          const std::filesystem::path& file, std::error_code& error);

// A profile write that failed, for the program to tell the user.
struct ProfileNotice {
  std::filesystem::path file;  // the profile file, as profile_path gives it
  std::string reason;          // the system's reason
  std::string message;         // the whole sentence, naming the file and the reason
};

// Receives every failed write as it happens (a program shows them: store_notices.h). With
// no handler, failures reach only the caller, through the result and the error code. A
// value the format cannot hold (invalid_argument) is the caller's to handle and is not
// reported. Returns the previous handler.
using ProfileProblemHandler = std::function<void(const ProfileNotice&)>;
ProfileProblemHandler set_profile_problem_handler(ProfileProblemHandler handler);

}  // namespace plat
