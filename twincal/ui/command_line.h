#pragma once
// twincal [--help | --version] [--] [FILE1 [FILE2]]: with two files, both are loaded and compared
// at start; with one (a desktop start on a single file), it is file 1; without, the files are
// chosen from the File menu.

#include <string>
#include <vector>

#include <QString>

namespace twincal {

// File names are kept as the bytes given: a name that is not valid UTF-8 opens as it is.
struct command_line {
  bool help = false;
  bool version = false;
  std::string file1;  // absolute, or empty
  std::string file2;
  QString error;  // a wrong command line, for standard error
};

// The arguments after the program's name, as bytes.
command_line parse_command_line(const std::vector<std::string>& arguments);

// The text --help prints.
QString usage_text();

}  // namespace twincal
