#pragma once
// The quoting each desktop file format needs for a path that may hold anything: blanks,
// quotes, "%", backslashes, line breaks.

#include <filesystem>
#include <string>

namespace plat::shell {

// One argument of a desktop entry's Exec line, quoted where the format needs it, before
// the key file's own escaping.
std::string desktop_exec_argument(const std::string& argument);
// One word for a command line the file manager splits the way a POSIX shell does.
std::string shell_word(const std::string& word);
// The key file's own escaping of a whole value: backslashes and line breaks.
std::string key_file_value(const std::string& value);

// A desktop entry's Exec value: the program as one argument, then `rest` (field codes and
// fixed words), escaped for the key file.
std::string desktop_exec_line(const std::filesystem::path& program, const std::string& rest);
// A command line for a file manager that splits it as a POSIX shell does and then
// replaces its own field codes (%F): the program is one shell word with its "%" doubled.
std::string field_code_command(const std::filesystem::path& program, const std::string& rest);

}  // namespace plat::shell
