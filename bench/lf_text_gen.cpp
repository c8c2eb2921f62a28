// lf_text_gen BYTES OUTPUT: writes exactly BYTES bytes of LF-only text to OUTPUT, lines of
// 10 to 70 characters (about 40 on average), the same bytes on every run. The last byte
// is an LF.
//
// Lines are cut from a pool of words made once, so that half a gigabyte takes well under
// a second and the benchmark times the converters, not this program.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "xorshift_random.h"

namespace {

std::string make_word_pool(XorshiftRandom& random, std::size_t size) {
  std::string pool;
  pool.reserve(size + 16);
  while (pool.size() < size) {
    std::size_t length = 1 + random.below(9);
    for (std::size_t i = 0; i < length; ++i) {
      pool += static_cast<char>('a' + random.below(26));
    }
    pool += random.below(12) == 0 ? ", " : " ";
  }
  pool.resize(size);
  return pool;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lf_text_gen BYTES OUTPUT\n");
    return 2;
  }
  char* end = nullptr;
  unsigned long long total = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0') {
    std::fprintf(stderr, "lf_text_gen: not a byte count: %s\n", argv[1]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "lf_text_gen: cannot create %s\n", argv[2]);
    return 1;
  }

  constexpr std::size_t kPoolSize = 1 << 16;
  constexpr std::size_t kLongestLine = 70;
  XorshiftRandom random(0x9E3779B97F4A7C15ull);
  const std::string pool = make_word_pool(random, kPoolSize + kLongestLine);

  std::vector<char> chunk;
  chunk.reserve((1 << 20) + kLongestLine + 1);
  unsigned long long left = total;
  bool ok = true;
  while (left > 0 && ok) {
    chunk.clear();
    while (chunk.size() < (1u << 20) && left > 0) {
      std::size_t length = 10 + random.below(kLongestLine - 10 + 1);
      if (length + 1 > left) length = static_cast<std::size_t>(left - 1);
      const char* from = pool.data() + random.below(kPoolSize);
      chunk.insert(chunk.end(), from, from + length);
      chunk.push_back('\n');
      left -= length + 1;
    }
    ok = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
  }
  if (std::fclose(out) != 0 || !ok) {
    std::fprintf(stderr, "lf_text_gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
