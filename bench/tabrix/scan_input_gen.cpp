// tabrix_scan_input_gen FILE MIB: writes MIB mebibytes of 100-byte EBCDIC records for the
// scan benchmark: byte 0 the record type (20 kinds), bytes 1-9 the record number as a
// zoned field, bytes 10-14 a random packed field of nine digits and a sign, bytes 15-34 a
// name from a small alphabet, and the rest constant filler.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../xorshift_random.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tabrix_scan_input_gen FILE MIB\n");
    return 2;
  }
  const long long bytes = std::atoll(argv[2]) * 1024LL * 1024LL;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  constexpr int kRecord = 100;
  XorshiftRandom random(0x7AB12);
  std::vector<unsigned char> block;
  block.reserve(1 << 20);
  long long written = 0;
  long long number = 0;
  while (written < bytes) {
    block.clear();
    while (block.size() + kRecord <= (1u << 20) &&
           written + static_cast<long long>(block.size()) < bytes) {
      unsigned char r[kRecord];
      // Twenty kinds: A-I and J-R in EBCDIC, plus two digits.
      const std::size_t kind = random.below(20);
      r[0] = static_cast<unsigned char>(kind < 9    ? 0xC1 + kind
                                        : kind < 18 ? 0xD1 + kind - 9
                                                    : 0xF0 + kind - 18);
      long long n = ++number;
      for (int i = 9; i >= 1; --i) {
        r[i] = static_cast<unsigned char>(0xF0 + n % 10);
        n /= 10;
      }
      std::uint64_t v = random.next() % 1000000000ULL;
      int digits[9];
      for (int i = 8; i >= 0; --i) {
        digits[i] = static_cast<int>(v % 10);
        v /= 10;
      }
      for (std::size_t i = 0; i < 4; ++i)
        r[10 + i] = static_cast<unsigned char>(digits[2 * i] << 4 | digits[2 * i + 1]);
      r[14] = static_cast<unsigned char>(digits[8] << 4 | (random.below(4) == 0 ? 0xD : 0xC));
      for (int i = 15; i < 35; ++i) r[i] = static_cast<unsigned char>(0xC1 + random.below(6));
      for (int i = 35; i < kRecord; ++i) r[i] = 0x40;
      block.insert(block.end(), r, r + kRecord);
    }
    if (std::fwrite(block.data(), 1, block.size(), out) != block.size()) return 1;
    written += static_cast<long long>(block.size());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
