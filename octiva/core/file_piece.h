#pragma once
// One stretch of a byte document: either bytes of the opened disk file or bytes held in
// memory. The piece file keeps an ordered list of these without gaps.

#include <cstdint>
#include <cstring>
#include <memory>

#include "plat/shared_file.h"

namespace octiva {

struct FilePiece {
  std::int32_t start = 0;        // logical offset of the first byte
  std::int32_t length = 0;       // bytes in the piece
  bool in_file = false;          // true: the bytes are in the disk file at file_offset
  std::int32_t file_offset = 0;  // where the bytes start in the disk file (in_file only)
  // The block that holds a memory piece's bytes, from buffer_offset on. Pieces cut from
  // one another, and the edit history's pieces, share a block; a shared block is never
  // changed, so an edit of its bytes goes into a block of its own (see owns_bytes).
  std::shared_ptr<std::uint8_t[]> buffer;
  std::int32_t buffer_offset = 0;
  // The disk file a file piece reads from when it is not the open one: an earlier file
  // that a save replaced, kept open while the edit history still needs its bytes.
  std::shared_ptr<plat::SharedFile> source;

  // The first byte of a memory piece.
  std::uint8_t* bytes() const { return buffer.get() + buffer_offset; }
  // A memory piece whose block no other piece shares: its bytes may change in place.
  bool owns_bytes() const { return !in_file && buffer.use_count() == 1; }

  static FilePiece file(std::int32_t start, std::int32_t length, std::int32_t file_offset) {
    FilePiece piece;
    piece.start = start;
    piece.length = length;
    piece.in_file = true;
    piece.file_offset = file_offset;
    return piece;
  }

  // `n` bytes of `piece` from `offset_in_piece` on, as a piece of their own that names the
  // same disk bytes or shares the same memory block.
  static FilePiece part(const FilePiece& piece, std::int32_t offset_in_piece, std::int32_t n) {
    FilePiece copy = piece;
    copy.start += offset_in_piece;
    copy.length = n;
    if (piece.in_file) {
      copy.file_offset += offset_in_piece;
    } else {
      copy.buffer_offset += offset_in_piece;
    }
    return copy;
  }

  // As part, but a memory piece gets a block of its own with a copy of the bytes.
  static FilePiece copied_part(const FilePiece& piece, std::int32_t offset_in_piece,
                               std::int32_t n) {
    if (piece.in_file) return part(piece, offset_in_piece, n);
    FilePiece copy = memory(piece.start + offset_in_piece, n);
    std::memcpy(copy.bytes(), piece.bytes() + offset_in_piece, static_cast<std::size_t>(n));
    return copy;
  }

  // A memory piece allocates its whole length at once.
  static FilePiece memory(std::int32_t start, std::int32_t length) {
    FilePiece piece;
    piece.start = start;
    piece.length = length;
    piece.buffer = std::make_shared<std::uint8_t[]>(static_cast<std::size_t>(length));
    return piece;
  }
};

}  // namespace octiva
