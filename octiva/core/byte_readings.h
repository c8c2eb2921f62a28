#pragma once
// What the bytes at the caret read as: signed and unsigned 8, 16, 32 and 64-bit integers
// in both byte orders, 32 and 64-bit floats in both orders, the byte in binary, and the
// character it is in the code page and the one UTF-8 starts there. A value whose bytes
// run past the end of the data is empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace octiva {

struct ByteReading {
  std::string name;
  std::string value;  // UTF-8; empty when the data ends first
};

// The most bytes any value reads.
constexpr std::size_t readable_bytes = 8;

// `bytes` holds the `available` bytes from the caret on (at most readable_bytes count).
std::vector<ByteReading> read_bytes_as_values(const std::uint8_t* bytes, std::size_t available);

}  // namespace octiva
