#pragma once
// The whole run of newlar: take the two names from the command line or ask for them,
// open both files, copy with CR LF line ends, report and return the exit status.

#include <cstdio>

namespace newlar {

// `argv` as main receives it. Prompts and messages go to `console_out`, typed names come
// from `console_in`. Returns 0 after a completed copy (or after "--help", which prints the
// usage) and 1 after any failure.
int run_newlar(int argc, const char* const argv[], std::FILE* console_in, std::FILE* console_out);

}  // namespace newlar
