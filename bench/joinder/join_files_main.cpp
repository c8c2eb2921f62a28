// joinder_join TARGET SOURCE...: the extension's join as a program of its own, so that the
// benchmark times it as a whole process beside the peer. Exit status 0 when joined.

#include <cstdio>
#include <filesystem>
#include <vector>

#include "joinder/core/join.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: joinder_join TARGET SOURCE...\n");
    return 2;
  }
  const std::vector<std::filesystem::path> sources(argv + 2, argv + argc);
  const joinder::JoinOutcome outcome = joinder::join_into(argv[1], sources);
  if (outcome.kind != joinder::JoinOutcome::Kind::Joined) {
    std::fprintf(stderr, "joinder_join: %s: %s\n", outcome.path.c_str(),
                 outcome.error.message().c_str());
    return 1;
  }
  return 0;
}
