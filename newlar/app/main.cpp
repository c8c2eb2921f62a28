// newlar: copies a file with every LF turned into CR LF.
//   newlar [INPUT [OUTPUT]]   asks for the names that are not given
//   newlar --help             prints the usage

#include <cstdio>

#include "newlar/core/program.h"

int main(int argc, char* argv[]) {
  return newlar::run_newlar(argc, argv, stdin, stdout);
}
