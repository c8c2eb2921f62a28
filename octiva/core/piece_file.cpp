#include "octiva/core/piece_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "octiva/core/document_rewrite.h"
#include "plat/file_io.h"
#include "plat/replacement_file.h"

namespace octiva {

namespace {

bool opens_for_writing(unsigned flags) {
  return (flags & (CFile::modeWrite | CFile::modeReadWrite | CFile::modeCreate)) != 0;
}

}  // namespace

void CPieceFile::Raise(CFileException::Cause cause) const {
  throw CFileException(cause, m_strFileName);
}

bool CPieceFile::Open(const std::string& path, unsigned flags, CFileException* error) {
  auto file = OpenShared(path, flags, error);
  if (!file) return false;
  std::error_code os_error;
  const std::int64_t size = file->size(os_error);
  if (size < 0) {
    if (error) *error = CFileException(CFileException::cause_from_error(os_error), path, os_error);
    return false;
  }
  if (size > max_length) {
    if (error) *error = CFileException(CFileException::fileTooLarge, path);
    return false;
  }
  Attach(std::move(*file), path);
  read_only = !opens_for_writing(flags);
  // Held for writing and exclusively, no other save of this file can be under way: a
  // save killed between naming its new data and renaming it over the file left that data
  // under a hidden name beside it, which goes now.
  if (!read_only && (flags & (shareDenyWrite | shareDenyNone)) == 0) {
    plat::remove_replacement_leftovers(path);
  }
  ResetPieces(size);
  return true;
}

void CPieceFile::ResetPieces(std::int64_t size) {
  RememberDiskStamp();
  pieces.clear();
  pieces.push_back(FilePiece::file(0, static_cast<std::int32_t>(size), 0));
  length = static_cast<std::int32_t>(size);
  position = 0;
}

std::int64_t CPieceFile::Seek(std::int64_t offset, int from) {
  std::int64_t target = 0;
  switch (from) {
    case begin:
      target = offset;
      break;
    case current:
      target = position + offset;
      break;
    case end:
      target = length + offset;
      break;
    default:
      Raise(CFileException::badSeek);
  }
  if (target < 0 || target > length) Raise(CFileException::badSeek);
  position = static_cast<std::int32_t>(target);
  return position;
}

void CPieceFile::ReadDisk(int fd, std::int64_t offset, std::uint8_t* buffer, std::int32_t count) {
  if (count <= 0) return;
  std::error_code error;
  const std::size_t got = plat::read_at(fd, buffer, static_cast<std::size_t>(count), offset, error);
  if (error) ThrowOsError(error);
  // The disk file is held exclusively, so it can only be shorter if someone broke the
  // lock; converting such a region would invent bytes.
  if (got < static_cast<std::size_t>(count)) Raise(CFileException::endOfFile);
}

std::size_t CPieceFile::IndexOfPieceHolding(std::int32_t offset) const {
  if (offset < 0 || offset >= length) return pieces.size();
  // The first piece that starts after `offset`; the one before it holds the byte.
  const auto after =
      std::upper_bound(pieces.begin(), pieces.end(), offset,
                       [](std::int32_t at, const FilePiece& piece) { return at < piece.start; });
  return static_cast<std::size_t>(after - pieces.begin()) - 1;
}

void CPieceFile::Splice(std::size_t first, std::size_t last, std::vector<FilePiece>& with) {
  std::erase_if(with, [](const FilePiece& piece) { return piece.length == 0; });
  // Room first (growing as the vector itself does): once pieces move, nothing may fail.
  const std::size_t needed = pieces.size() - (last - first) + with.size();
  if (needed > pieces.capacity()) pieces.reserve(std::max(needed, 2 * pieces.capacity()));
  const auto at = pieces.begin() + static_cast<std::ptrdiff_t>(first);
  const std::size_t replaced = last - first;
  const std::size_t common = std::min(replaced, with.size());
  const auto with_rest = with.begin() + static_cast<std::ptrdiff_t>(common);
  std::move(with.begin(), with_rest, at);
  if (with.size() > replaced) {
    pieces.insert(at + static_cast<std::ptrdiff_t>(common), std::make_move_iterator(with_rest),
                  std::make_move_iterator(with.end()));
  } else {
    pieces.erase(at + static_cast<std::ptrdiff_t>(common),
                 pieces.begin() + static_cast<std::ptrdiff_t>(last));
  }
}

void CPieceFile::RenumberFrom(std::size_t first) {
  std::int32_t sum = 0;
  if (first > 0 && first <= pieces.size()) sum = pieces[first - 1].start + pieces[first - 1].length;
  for (std::size_t i = first; i < pieces.size(); ++i) {
    pieces[i].start = sum;
    sum += pieces[i].length;
  }
  length = sum;
}

std::uint32_t CPieceFile::Read(void* destination, std::uint32_t count_requested) {
  auto* out = static_cast<std::uint8_t*>(destination);
  std::int64_t count = std::min<std::int64_t>(count_requested, max_length);
  std::uint32_t total = 0;
  for (std::size_t i = IndexOfPieceHolding(position); i < pieces.size() && count > 0; ++i) {
    const FilePiece& piece = pieces[i];
    const std::int32_t offset_in_piece = position - piece.start;
    const std::int32_t remaining = piece.length - offset_in_piece;
    std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, count));
    bool short_read = false;
    if (piece.in_file) {
      ssize_t got;
      do {
        got = ::pread(DiskOf(piece), out, static_cast<std::size_t>(n),
                      static_cast<off_t>(piece.file_offset) + offset_in_piece);
      } while (got < 0 && errno == EINTR);
      if (got < 0) ThrowOsError({errno, std::generic_category()});
      short_read = got < n;
      n = static_cast<std::int32_t>(got);
    } else {
      std::memcpy(out, piece.bytes() + offset_in_piece, static_cast<std::size_t>(n));
    }
    position += n;
    count -= n;
    out += n;
    total += static_cast<std::uint32_t>(n);
    // The disk file lost bytes under the piece: the next piece's bytes do not follow.
    if (short_read) break;
  }
  return total;
}

void CPieceFile::Write(const void* source, std::uint32_t count_requested) {
  if (read_only) Raise(CFileException::accessDenied);
  const auto* in = static_cast<const std::uint8_t*>(source);
  std::int64_t count = count_requested;
  std::size_t i = IndexOfPieceHolding(position);
  while (i < pieces.size() && count > 0) {
    const FilePiece& piece = pieces[i];
    const std::int32_t offset_in_piece = position - piece.start;
    const std::int32_t remaining = piece.length - offset_in_piece;
    if (!piece.owns_bytes()) {
      // Bring a block of at least 4096 bytes into memory of its own (from the disk, or
      // from a block the history shares); later writes there only copy.
      const auto chunk = static_cast<std::int32_t>(
          std::min<std::int64_t>(std::max<std::int64_t>(count, conversion_block), remaining));
      FilePiece block = FilePiece::memory(position, chunk);
      if (piece.in_file) {
        ReadDisk(DiskOf(piece), static_cast<std::int64_t>(piece.file_offset) + offset_in_piece,
                 block.bytes(), chunk);
      } else {
        std::memcpy(block.bytes(), piece.bytes() + offset_in_piece,
                    static_cast<std::size_t>(chunk));
      }
      std::vector<FilePiece> with;
      with.push_back(FilePiece::part(piece, 0, offset_in_piece));
      with.push_back(std::move(block));
      with.push_back(FilePiece::part(piece, offset_in_piece + chunk, remaining - chunk));
      Splice(i, i + 1, with);
      if (offset_in_piece > 0) ++i;
      continue;  // the walk now reaches the new memory piece
    }
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, count));
    std::memcpy(piece.bytes() + offset_in_piece, in, static_cast<std::size_t>(n));
    position += n;
    in += n;
    count -= n;
    ++i;
  }
  if (count > 0) Raise(CFileException::endOfFile);
}

void CPieceFile::InsertBytes(std::int32_t count, std::uint8_t value) {
  if (read_only) Raise(CFileException::accessDenied);
  if (count <= 0) return;
  if (static_cast<std::int64_t>(length) + count > max_length) Raise(CFileException::fileTooLarge);
  const std::size_t i = IndexOfPieceHolding(position);
  if (i == pieces.size()) return;  // nothing to insert in front of
  FilePiece& piece = pieces[i];
  const std::int32_t offset_in_piece = position - piece.start;
  const std::int32_t remaining = piece.length - offset_in_piece;
  if (!piece.owns_bytes()) {
    FilePiece inserted = FilePiece::memory(position, count);
    std::memset(inserted.bytes(), value, static_cast<std::size_t>(count));
    std::vector<FilePiece> with;
    with.push_back(FilePiece::part(piece, 0, offset_in_piece));
    with.push_back(std::move(inserted));
    with.push_back(FilePiece::part(piece, offset_in_piece, remaining));
    Splice(i, i + 1, with);
  } else {
    FilePiece grown = FilePiece::memory(piece.start, piece.length + count);
    std::memcpy(grown.bytes(), piece.bytes(), static_cast<std::size_t>(offset_in_piece));
    std::memset(grown.bytes() + offset_in_piece, value, static_cast<std::size_t>(count));
    std::memcpy(grown.bytes() + offset_in_piece + count, piece.bytes() + offset_in_piece,
                static_cast<std::size_t>(remaining));
    piece = std::move(grown);
  }
  RenumberFrom(i);
}

void CPieceFile::DeleteBytes(std::int32_t count) {
  if (read_only) Raise(CFileException::accessDenied);
  count = std::min(count, length - position);
  if (count <= 0) return;
  // Pieces [first, last) hold the bytes to delete; `kept` is what remains of them, and
  // `at` the next byte to delete in the offsets from before the deletion.
  const std::size_t first = IndexOfPieceHolding(position);
  const std::size_t last = IndexOfPieceHolding(position + count - 1) + 1;
  std::vector<FilePiece> kept;
  kept.reserve(2 * (last - first));
  std::int32_t at = position;
  for (std::size_t i = first; i < last; ++i) {
    FilePiece& piece = pieces[i];
    const std::int32_t offset_in_piece = at - piece.start;
    const std::int32_t remaining = piece.length - offset_in_piece;
    const std::int32_t n = std::min(count, remaining);
    if (!piece.owns_bytes()) {
      kept.push_back(FilePiece::part(piece, 0, offset_in_piece));
      kept.push_back(FilePiece::part(piece, offset_in_piece + n, remaining - n));
    } else {
      std::memmove(piece.bytes() + offset_in_piece, piece.bytes() + offset_in_piece + n,
                   static_cast<std::size_t>(remaining - n));
      piece.length -= n;
      kept.push_back(std::move(piece));
    }
    at += n;
    count -= n;
  }
  Splice(first, last, kept);
  RenumberFrom(first);
}

int CPieceFile::DiskOf(const FilePiece& piece) {
  return piece.source ? piece.source->fd() : handle().fd();
}

std::vector<FilePiece> CPieceFile::CopyRange(std::int32_t offset, std::int32_t count) {
  std::vector<FilePiece> copy;
  if (count <= 0) return copy;
  const std::int64_t end = std::int64_t{offset} + count;
  for (std::size_t i = IndexOfPieceHolding(offset); i < pieces.size() && pieces[i].start < end;
       ++i) {
    const FilePiece& piece = pieces[i];
    const std::int64_t from = std::max<std::int64_t>(offset, piece.start);
    const std::int64_t to = std::min<std::int64_t>(end, std::int64_t{piece.start} + piece.length);
    const auto offset_in_piece = static_cast<std::int32_t>(from - piece.start);
    const auto n = static_cast<std::int32_t>(to - from);
    // A few bytes (typing) are copied, so that the document's block stays its own and the
    // next keystroke writes into it; more share the block.
    copy.push_back(n <= conversion_block ? FilePiece::copied_part(piece, offset_in_piece, n)
                                         : FilePiece::part(piece, offset_in_piece, n));
  }
  return copy;
}

void CPieceFile::ReplaceRange(std::int32_t offset, std::int32_t count,
                              const std::vector<FilePiece>& replacement) {
  if (read_only) Raise(CFileException::accessDenied);
  if (offset < 0 || count < 0 || std::int64_t{offset} + count > length)
    Raise(CFileException::badSeek);
  std::int64_t added = 0;
  for (const FilePiece& piece : replacement) added += piece.length;
  if (length - count + added > max_length) Raise(CFileException::fileTooLarge);
  const std::int32_t end = offset + count;
  // Pieces [first, last) hold the range's bytes, or for an empty range in the middle of a
  // piece, that piece; their bytes outside the range stay.
  const std::size_t first = IndexOfPieceHolding(offset);
  std::size_t last = first;
  if (count > 0) {
    last = IndexOfPieceHolding(end - 1) + 1;
  } else if (first < pieces.size() && pieces[first].start < offset) {
    last = first + 1;
  }
  std::vector<FilePiece> with;
  with.reserve(replacement.size() + 2);
  if (first < last) with.push_back(FilePiece::part(pieces[first], 0, offset - pieces[first].start));
  for (const FilePiece& piece : replacement)
    with.push_back(FilePiece::part(piece, 0, piece.length));
  if (first < last) {
    const FilePiece& tail = pieces[last - 1];
    const std::int32_t inside = end - tail.start;
    with.push_back(FilePiece::part(tail, inside, tail.length - inside));
  }
  Splice(first, last, with);
  RenumberFrom(first);
}

void CPieceFile::KeepHistoryBytesBeforeWritingInPlace() {
  // No byte has moved: each memory piece goes to the disk at its own offset, so the
  // pieces' stretches are in file order and never overlap.
  std::vector<EditHistory::DiskRange> written;
  for (const FilePiece& piece : pieces) {
    if (!piece.in_file) written.push_back({piece.start, piece.length});
  }
  history.CopyDiskBytes(written, [this](std::int64_t at, std::uint8_t* to, std::int32_t n) {
    ReadDisk(handle().fd(), at, to, n);
  });
}

bool CPieceFile::AnyByteMoved() const {
  return std::any_of(pieces.begin(), pieces.end(), [](const FilePiece& p) {
    return p.in_file && (p.source || p.start != p.file_offset);
  });
}

void CPieceFile::WriteInPlace() {
  plat::SharedFile& file = handle();
  std::error_code error;
  try {
    for (const FilePiece& piece : pieces) {
      if (piece.in_file) continue;
      if (file.seek(piece.start, SEEK_SET, error) < 0 ||
          !file.write(piece.bytes(), piece.length, error))
        ThrowOsError(error);
    }
    // A deletion at the end leaves every file piece in place but the data shorter than
    // the disk file; the file must end where the data ends.
    const std::int64_t size_now = file.size(error);
    if (size_now < 0) ThrowOsError(error);
    if (size_now != length && !file.truncate(length, error)) ThrowOsError(error);
    if (!file.sync(error)) ThrowOsError(error);
  } catch (const CFileException&) {
    // Whatever size our own failed write left is ours, not another program's doing.
    try {
      RememberDiskStamp();
    } catch (const CFileException&) {
      // The stamp stays as it was: the next save is refused rather than trusted.
    }
    throw;
  }
  RememberDiskStamp();
}

void CPieceFile::Rewrite() {
  const std::int32_t saved_position = position;
  try {
    plat::SharedFile rewritten =
        replace_with_document(*this, m_strFileName, replacement_mode(m_strFileName));
    // The replaced original is gone from the folder; its last close frees its blocks and
    // cached pages, which for a large file takes a good part of a second. That happens on
    // a thread of its own, off the path the user waits on.
    if (history.NamesDiskBytesFrom(0)) {
      // The history's pieces go on reading the replaced file, which stays open for them.
      auto original = std::make_shared<plat::SharedFile>(std::move(handle()));
      Attach(std::move(rewritten), m_strFileName);
      history.MoveDiskPiecesTo(original);
    } else {
      const int original = ::dup(handle().fd());
      Attach(std::move(rewritten), m_strFileName);
      plat::close_in_background(original);
    }
  } catch (...) {
    position = saved_position;
    throw;
  }
  ResetPieces(length);
}

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

CPieceFile::DiskStamp CPieceFile::StampOfHeldFile() const {
  struct stat held {};
  const int fd = const_cast<CPieceFile*>(this)->handle().fd();
  if (::fstat(fd, &held) != 0) ThrowOsError({errno, std::generic_category()});
  return {held.st_size, nanoseconds(held.st_mtim), nanoseconds(held.st_ctim)};
}

void CPieceFile::RememberDiskStamp() {
  disk = StampOfHeldFile();
}

void CPieceFile::CheckDiskFileUnchanged() const {
  struct stat named {};
  struct stat held {};
  const int fd = const_cast<CPieceFile*>(this)->handle().fd();
  if (::fstat(fd, &held) != 0) ThrowOsError({errno, std::generic_category()});
  const bool same = ::stat(m_strFileName.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
                    named.st_ino == held.st_ino;
  if (!same || StampOfHeldFile() != disk) Raise(CFileException::fileChangedElsewhere);
}

void CPieceFile::Flush() {
  if (read_only) return;
  // Before any save: writing into a file another program removed, replaced or shortened
  // would put the edits where nobody finds them, or fill the gap with zeros.
  CheckDiskFileUnchanged();
  // Cutting the disk file shorter in place would take bytes the history still names.
  if (AnyByteMoved() || history.NamesDiskBytesFrom(length)) {
    Rewrite();
  } else {
    KeepHistoryBytesBeforeWritingInPlace();
    WriteInPlace();
  }
}

}  // namespace octiva
