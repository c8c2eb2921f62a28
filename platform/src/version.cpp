#include "plat/version.h"

#include <cstdio>

namespace plat {

const char* suite_version() {
  return FILETOOLS_VERSION;
}

void print_version_line(const char* program) {
  std::printf("%s (file tools) %s\n", program, suite_version());
}

}  // namespace plat
