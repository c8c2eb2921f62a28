#pragma once
// One stretch of a byte document: either bytes of the opened disk file or bytes held in
// memory. The piece file keeps an ordered list of these without gaps.

#include <cstdint>
#include <cstring>
#include <memory>

#include "plat/shared_file.h"

namespace octiva {

struct FilePiece {
  std::int32_t start = 0;                  // logical offset of the first byte
  std::int32_t length = 0;                 // bytes in the piece
  bool in_file = false;                    // true: the bytes are in the disk file at file_offset
  std::int32_t file_offset = 0;            // where the bytes start in the disk file (in_file only)
  std::unique_ptr<std::uint8_t[]> buffer;  // the bytes (memory pieces only)
  // The disk file a file piece reads from when it is not the open one: an earlier file
  // that a save replaced, kept open while the edit history still needs its bytes.
  std::shared_ptr<plat::SharedFile> source;

  static FilePiece file(std::int32_t start, std::int32_t length, std::int32_t file_offset) {
    FilePiece piece;
    piece.start = start;
    piece.length = length;
    piece.in_file = true;
    piece.file_offset = file_offset;
    return piece;
  }

  // `n` bytes of `piece` from `offset_in_piece` on, as a piece of their own: the same disk
  // bytes, or a copy of the memory bytes.
  static FilePiece part(const FilePiece& piece, std::int32_t offset_in_piece, std::int32_t n) {
    if (piece.in_file) {
      FilePiece copy = file(piece.start + offset_in_piece, n, piece.file_offset + offset_in_piece);
      copy.source = piece.source;
      return copy;
    }
    FilePiece copy = memory(piece.start + offset_in_piece, n);
    std::memcpy(copy.buffer.get(), piece.buffer.get() + offset_in_piece,
                static_cast<std::size_t>(n));
    return copy;
  }

  // A memory piece allocates its whole length at once.
  static FilePiece memory(std::int32_t start, std::int32_t length) {
    FilePiece piece;
    piece.start = start;
    piece.length = length;
    piece.buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(length));
    return piece;
  }
};

}  // namespace octiva
