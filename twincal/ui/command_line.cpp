#include "twincal/ui/command_line.h"

#include <filesystem>
#include <system_error>

namespace twincal {

QString usage_text() {
  return QStringLiteral(
      "Usage: twincal [FILE1 [FILE2]]\n"
      "Compare two text files side by side and write the merged file.\n"
      "\n"
      "With FILE1 and FILE2, both are loaded (file 1 on the left) and compared at start;\n"
      "with FILE1 alone, it is loaded as file 1 and file 2 is chosen from the File menu.\n"
      "\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n"
      "  --         end of options: every later argument is a file\n");
}

namespace {

// Absolute, so that the engine never takes a name for an option or for standard input.
std::string absolute_name(const std::string& name) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  return error ? name : absolute.string();
}

}  // namespace

command_line parse_command_line(const std::vector<std::string>& arguments) {
  command_line line;
  std::vector<std::string> files;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      line.help = true;
    } else if (options && argument == "--version") {
      line.version = true;
    } else if (options && argument.size() > 1 && argument.front() == '-') {
      line.error = QStringLiteral("unknown option %1 (try --help)")
                       .arg(QString::fromLocal8Bit(argument.data(),
                                                   static_cast<qsizetype>(argument.size())));
      return line;
    } else {
      files.push_back(argument);
    }
  }
  if (line.help || line.version) return line;
  if (files.size() > 2) {
    line.error = QStringLiteral("give at most two files to compare (try --help)");
    return line;
  }
  if (!files.empty()) line.file1 = absolute_name(files[0]);
  if (files.size() == 2) line.file2 = absolute_name(files[1]);
  return line;
}

}  // namespace twincal
