#pragma once
// The hex editor's byte document: the opened disk file plus an ordered list of pieces
// that says what the content is now. Overwriting, inserting and deleting change only the
// list; Flush writes the content back, in place when no byte has moved, otherwise by
// rewriting the whole file through a temporary file in the same folder.
//
// Offsets and lengths are signed 32-bit, so a document holds at most 2^31 - 1 bytes;
// larger files are refused when they are opened.

#include <cstdint>
#include <string>
#include <vector>

#include "octiva/core/edit_history.h"
#include "octiva/core/file.h"
#include "octiva/core/file_piece.h"

namespace octiva {

class CPieceFile : public CFile {
 public:
  // In document order; each piece's `start` is the sum of the lengths before it, so the
  // piece that holds an offset is found by a binary search.
  using PieceList = std::vector<FilePiece>;

  bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr) override;
  std::int64_t Seek(std::int64_t offset, int from) override;
  std::int64_t GetLength() const override { return length; }
  std::uint32_t Read(void* buffer, std::uint32_t count) override;
  void Write(const void* buffer, std::uint32_t count) override;
  void Flush() override;

  void InsertBytes(std::int32_t count, std::uint8_t value);
  void DeleteBytes(std::int32_t count);

  // The pieces that make up [offset, offset + count): file pieces name the same disk
  // bytes, memory pieces share their block (or, for up to conversion_block bytes, get a
  // copy). What the edit history keeps of a step; it costs the number of pieces, not the
  // number of bytes.
  std::vector<FilePiece> CopyRange(std::int32_t offset, std::int32_t count);
  // Puts pieces naming the same bytes as `replacement` where [offset, offset + count) was.
  void ReplaceRange(std::int32_t offset, std::int32_t count,
                    const std::vector<FilePiece>& replacement);
  // The steps that Undo and Redo walk. A save keeps them: the disk bytes their pieces
  // name stay readable (see Flush).
  EditHistory& History() { return history; }
  const EditHistory& History() const { return history; }

  // The descriptor a file piece's bytes are read from, with pread at its file_offset.
  int DescriptorOf(const FilePiece& piece) { return DiskOf(piece); }

  std::int32_t GetPosition() const { return position; }
  bool IsReadOnly() const { return read_only; }
  const PieceList& Pieces() const { return pieces; }

  // Largest document the 32-bit offsets can address.
  static constexpr std::int64_t max_length = 0x7FFFFFFF;
  // Bytes brought into memory at least, the first time a file region is overwritten.
  static constexpr std::int32_t conversion_block = 4096;

 private:
  // The index of the piece that holds the byte at `offset`, or the number of pieces when
  // `offset` is at or past the end of the data.
  std::size_t IndexOfPieceHolding(std::int32_t offset) const;
  // Puts `with` (its pieces of length 0 left out) where pieces [first, last) are, shifting
  // the list behind them once.
  void Splice(std::size_t first, std::size_t last, std::vector<FilePiece>& with);
  // Sets `start` of the pieces from `first` on as the running sum, and `length`.
  void RenumberFrom(std::size_t first);
  // The descriptor a file piece reads from.
  int DiskOf(const FilePiece& piece);
  // Before an in-place save overwrites the disk bytes under the document's memory pieces,
  // the history's pieces that name those bytes take a copy of them.
  void KeepHistoryBytesBeforeWritingInPlace();
  void ResetPieces(std::int64_t size);
  void ReadDisk(int fd, std::int64_t offset, std::uint8_t* buffer, std::int32_t count);
  bool AnyByteMoved() const;
  void WriteInPlace();
  void Rewrite();
  // Raises fileChangedElsewhere unless the path still names the open file and that file
  // still has the size and the modification and status-change times it had when the file
  // pieces were made from it (or when it was last saved).
  void CheckDiskFileUnchanged() const;
  // Notes the held file's size and times as the ones the pieces stand for.
  void RememberDiskStamp();
  [[noreturn]] void Raise(CFileException::Cause cause) const;

  std::int32_t length = 0;
  std::int32_t position = 0;
  // The disk file as the pieces know it: its size and its times to the nanosecond when
  // the pieces were made from it or it was last saved. Another program's write of the
  // same size still moves the times.
  struct DiskStamp {
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const DiskStamp&) const = default;
  };
  DiskStamp StampOfHeldFile() const;
  DiskStamp disk;
  PieceList pieces;
  EditHistory history;
  bool read_only = true;
};

}  // namespace octiva
