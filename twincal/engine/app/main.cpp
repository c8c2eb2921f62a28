// twincal-engine: the engine as a command-line program. Arguments go to run_engine as
// they are; messages go to standard error after the program's name; the exit status is
// the result, and 2 for a usage error. --help prints the usage.

#include <cstdio>
#include <cstring>

#include "engine/engine.h"

namespace {

constexpr const char* kUsage =
    "Usage: twincal-engine [OPTION]... OLD NEW\n"
    "Compare two text files line by line and write their differences in the normal format.\n"
    "A NEW or OLD of - is standard input. Lines end at LF; a CR before the LF is part of\n"
    "the line end.\n"
    "\n"
    "  -a, --text                     compare the files as text even if they hold NUL bytes\n"
    "  -b, --ignore-space-change      take runs of blanks as one and ignore trailing blanks\n"
    "  -w, --ignore-all-space         ignore all white space\n"
    "  -i, --ignore-case              ignore the case of letters\n"
    "  -B, --ignore-blank-lines       do not report changes made only of empty lines\n"
    "  -I, --ignore-matching-lines=RE do not report changes whose lines all match RE\n"
    "  -s, --report-identical-files   say so when the files are the same\n"
    "  -t, --expand-tabs              expand tabs in the written lines\n"
    "  -T, --initial-tab              put a tab instead of a blank after the line markers\n"
    "  -H, --speed-large-files        faster on large files with few changes, not minimal\n"
    "  -o, --output-file=FILE         write the differences to FILE (else standard output)\n"
    "  -W, --width=NUMBER             the width of side-by-side lines (no effect)\n"
    "      --help                     print this help and exit\n"
    "\n"
    "Exit status: 0 when the files are the same, 1 when they differ, 2 on trouble.\n";

// Long options that take their argument from the next entry when it is not given after
// an equals sign (an abbreviation counts too).
constexpr const char* kLongWithArgument[] = {"changed-group-format",
                                             "file-label",
                                             "ifdef",
                                             "ignore-matching-lines",
                                             "label",
                                             "new-group-format",
                                             "new-line-format",
                                             "old-group-format",
                                             "old-line-format",
                                             "output-file",
                                             "show-function-line",
                                             "starting-file",
                                             "unchanged-group-format",
                                             "unchanged-line-format",
                                             "width"};

bool takes_next_entry(const char* entry) {
  if (entry[1] == '-') {
    const char* name = entry + 2;
    if (std::strchr(name, '=') != nullptr) return false;
    for (const char* option : kLongWithArgument) {
      if (std::strncmp(option, name, std::strlen(name)) == 0) return true;
    }
    return false;
  }
  // A cluster of letters: one that takes an argument takes the rest, or the next entry.
  for (const char* p = entry + 1; *p != '\0'; ++p) {
    if (std::strchr("oCDFILSUWxX", *p) != nullptr) return p[1] == '\0';
  }
  return false;
}

// --help where an option can stand: before "--", never as an option's argument.
bool asks_for_help(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* entry = argv[i];
    if (std::strcmp(entry, "--") == 0) return false;
    if (std::strcmp(entry, "--help") == 0) return true;
    if (entry[0] == '-' && entry[1] != '\0' && takes_next_entry(entry)) ++i;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (asks_for_help(argc, argv)) {
    if (std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0) return 2;
    return 0;
  }
  engine::set_program_name("twincal-engine");
  const int result = engine::run_engine(argc, argv);
  return result < 0 ? 2 : result;
}
