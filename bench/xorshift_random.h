#pragma once
// xorshift64 for the benchmarks' input generators: small, fast and the same everywhere, so
// that every run of a benchmark sees the same input.

#include <cstddef>
#include <cstdint>

struct XorshiftRandom {
  std::uint64_t state;
  explicit XorshiftRandom(std::uint64_t seed) : state(seed) {}
  std::uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
};
