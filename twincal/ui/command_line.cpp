#include "twincal/ui/command_line.h"

#include <QDir>

namespace twincal {

QString usage_text() {
  return QStringLiteral(
      "Usage: twincal [FILE1 [FILE2]]\n"
      "Compare two text files side by side and write the merged file.\n"
      "\n"
      "With FILE1 and FILE2, both are loaded (file 1 on the left) and compared at start;\n"
      "with FILE1 alone, it is loaded as file 1 and file 2 is chosen from the File menu.\n"
      "\n"
      "  --help  show this text and exit\n"
      "  --      end of options: every later argument is a file\n");
}

command_line parse_command_line(const QStringList& arguments) {
  command_line line;
  QStringList files;
  bool options = true;
  for (const QString& argument : arguments) {
    if (options && argument == QStringLiteral("--")) {
      options = false;
    } else if (options && argument == QStringLiteral("--help")) {
      line.help = true;
    } else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
      line.error = QStringLiteral("unknown option %1 (try --help)").arg(argument);
      return line;
    } else {
      files << argument;
    }
  }
  if (line.help) return line;
  if (files.size() > 2) {
    line.error = QStringLiteral("give at most two files to compare (try --help)");
    return line;
  }
  // Absolute, so that the engine never takes a name for an option or for standard input.
  if (!files.empty()) line.file1 = QDir::current().absoluteFilePath(files[0]);
  if (files.size() == 2) line.file2 = QDir::current().absoluteFilePath(files[1]);
  return line;
}

}  // namespace twincal
