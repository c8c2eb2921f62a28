// engine_input_gen KIND OLD NEW: writes a pair of LF-only text files for the engine
// benchmark, the same bytes on every run.
//   replace1    1,000,000 lines of about 40 characters; 1% of the lines replaced
//   replace10   the same with 10% replaced
//   insdel      200,000 lines; 1,000 lines inserted and 1,000 others deleted
//   few         100,000 lines each drawn from the same 100 distinct lines; the two files
//               independent of each other

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "xorshift_random.h"

namespace {

// A line of 20 to 60 printable characters (40 on average); every line is different from
// every other with overwhelming likelihood.
std::string random_line(XorshiftRandom& random) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::size_t length = 20 + random.below(41);
  std::string line(length, ' ');
  for (char& c : line) c = letters[random.below(sizeof letters - 1)];
  line.push_back('\n');
  return line;
}

bool write_lines(const char* path, const std::vector<std::string>& lines) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: engine_input_gen replace1|replace10|insdel|few OLD NEW\n");
    return 2;
  }
  const std::string kind = argv[1];
  XorshiftRandom random(0x2545F4914F6CDD1Dull);
  std::vector<std::string> old_lines, new_lines;
  if (kind == "replace1" || kind == "replace10") {
    const std::size_t n = 1000000;
    const std::size_t every = kind == "replace1" ? 100 : 10;
    old_lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) old_lines.push_back(random_line(random));
    new_lines = old_lines;
    // Spread evenly, each replaced line in a random place of its stretch.
    for (std::size_t start = 0; start < n; start += every) {
      new_lines[start + random.below(every)] = random_line(random);
    }
  } else if (kind == "insdel") {
    const std::size_t n = 200000;
    for (std::size_t i = 0; i < n; ++i) old_lines.push_back(random_line(random));
    std::vector<char> deleted(n, 0), inserted_before(n, 0);
    for (int k = 0; k < 1000; ++k) deleted[random.below(n)] = 1;
    for (int k = 0; k < 1000; ++k) inserted_before[random.below(n)] = 1;
    for (std::size_t i = 0; i < n; ++i) {
      if (inserted_before[i]) new_lines.push_back(random_line(random));
      if (!deleted[i]) new_lines.push_back(old_lines[i]);
    }
  } else if (kind == "few") {
    std::vector<std::string> distinct;
    for (int k = 0; k < 100; ++k) distinct.push_back(random_line(random));
    for (int k = 0; k < 100000; ++k) old_lines.push_back(distinct[random.below(100)]);
    for (int k = 0; k < 100000; ++k) new_lines.push_back(distinct[random.below(100)]);
  } else {
    std::fprintf(stderr, "engine_input_gen: unknown kind %s\n", argv[1]);
    return 2;
  }
  if (!write_lines(argv[2], old_lines) || !write_lines(argv[3], new_lines)) {
    std::perror("engine_input_gen");
    return 1;
  }
  return 0;
}
