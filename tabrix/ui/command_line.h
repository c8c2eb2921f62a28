#pragma once
// The program's command line: tabrix [--lrecl N] [--] [FILE], tabrix --help or --version.

#include <optional>
#include <string>
#include <vector>

namespace tabrix {

inline constexpr const char* kUsage =
    "usage: tabrix [--lrecl N] [--] [FILE]\n       tabrix --help | --version";

struct CommandLine {
  bool help = false;         // print the usage line and end
  bool version = false;      // print the version and end
  std::optional<int> lrecl;  // 1 to 32768
  std::string file;          // the name's bytes as given; empty: none
  std::string error;         // not empty when the arguments make no sense
};

// `arguments` without the program name, as the bytes the program was given: a file name
// need not be valid in any encoding to name a file.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tabrix
