// twincal-engine: the engine as a command-line program. Arguments go to run_engine as
// they are; messages go to standard error; the exit status is the result, and 2 for a
// usage error.

#include <cstdio>
#include <cstring>

#include "engine/engine.h"

namespace {

void print_message(const char* text) {
  const std::size_t n = std::strlen(text);
  (void)std::fputs(text, stderr);
  if (n == 0 || text[n - 1] != '\n') (void)std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  engine::set_message_function(print_message);
  const int result = engine::run_engine(argc, argv);
  return result < 0 ? 2 : result;
}
