#pragma once
// twincal [--help] [--] [FILE1 [FILE2]]: with two files, both are loaded and compared at
// start; with one (a desktop start on a single file), it is file 1; without, the files
// are chosen from the File menu.

#include <QString>
#include <QStringList>

namespace twincal {

struct command_line {
  bool help = false;
  QString file1;  // absolute, or empty
  QString file2;
  QString error;  // a wrong command line, for standard error
};

command_line parse_command_line(const QStringList& arguments);

// The text --help prints.
QString usage_text();

}  // namespace twincal
