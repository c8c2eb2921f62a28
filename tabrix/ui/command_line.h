#pragma once
// The program's command line: tabrix [--lrecl N] [FILE].

#include <optional>

#include <QString>
#include <QStringList>

namespace tabrix {

struct CommandLine {
  std::optional<int> lrecl;  // 1 to 32768
  QString file;              // empty: none
  QString error;             // not empty when the arguments make no sense
};

// `arguments` without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace tabrix
