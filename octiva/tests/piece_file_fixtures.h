#pragma once
// Small helpers for the piece-file tests: files with known bytes, and a look at the list.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "octiva/core/piece_file.h"
#include "temp_home.h"

namespace octiva {

inline std::vector<std::uint8_t> counting_bytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

inline std::string as_string(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::vector<std::uint8_t> read_all(CPieceFile& file) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(file.GetLength()));
  file.Seek(0, CFile::begin);
  if (!out.empty()) {
    EXPECT_EQ(file.Read(out.data(), static_cast<std::uint32_t>(out.size())), out.size());
  }
  return out;
}

// "f" for a file piece, "m" for a memory piece, with start and length: "f0+10 m10+4096".
inline std::string piece_shape(const CPieceFile& file) {
  std::string shape;
  for (const FilePiece& p : file.Pieces()) {
    if (!shape.empty()) shape += ' ';
    shape += p.in_file ? "f" : "m";
    shape += std::to_string(p.start) + "+" + std::to_string(p.length);
    if (p.in_file) shape += "@" + std::to_string(p.file_offset);
  }
  return shape;
}

inline constexpr unsigned open_read_write = CFile::modeReadWrite | CFile::shareExclusive;
inline constexpr unsigned open_read = CFile::modeRead | CFile::shareExclusive;

}  // namespace octiva
