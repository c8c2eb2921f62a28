#include "octiva/core/document_rewrite.h"

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#include "octiva/core/piece_file.h"
#include "plat/replacement_file.h"

namespace octiva {

namespace {

// The new file is written in whole blocks of this size at multiples of it, whatever the
// pieces: after an insertion near the start every byte sits at another offset than in
// the original, and a kernel copy would then write each page of the new file in two
// halves. Larger writes were not faster: the page cache then takes larger runs of memory
// at a time, and on a virtual machine that hands free memory back to its host, getting
// those runs back took up to several times as long as the copy itself. The block stays
// in the core's cache between its read and its write.
constexpr std::uint32_t rewrite_block = 64 << 10;

// Appends the whole content of `source` to `out`, its position kept. Raises endOfFile
// when the disk file lost bytes under a file piece.
void copy_document(CPieceFile& source, plat::ReplacementFile& out, const std::string& target) {
  const std::int64_t saved_position = source.GetPosition();
  const std::int64_t length = source.GetLength();
  const auto block = std::make_unique<std::uint8_t[]>(rewrite_block);
  std::error_code error;
  try {
    source.Seek(0, CFile::begin);
    for (std::int64_t done = 0; done < length;) {
      const auto want =
          static_cast<std::uint32_t>(std::min<std::int64_t>(rewrite_block, length - done));
      const std::uint32_t got = source.Read(block.get(), want);
      if (got < want) throw CFileException(CFileException::endOfFile, source.GetFilePath());
      if (!out.write(block.get(), got, error)) CFileException::throw_os_error(error, target);
      done += got;
    }
  } catch (...) {
    source.Seek(saved_position, CFile::begin);
    throw;
  }
  source.Seek(saved_position, CFile::begin);
}

}  // namespace

mode_t replacement_mode(const std::string& target) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return plat::target_mode_or(target, 0666 & ~mask);
}

plat::SharedFile replace_with_document(CPieceFile& source, const std::string& target, mode_t mode) {
  std::error_code error;
  std::optional<plat::ReplacementFile> out = plat::ReplacementFile::create(target, error);
  if (!out) CFileException::throw_os_error(error, target);
  // The copy stops early only when the disk file lost bytes under a file piece (someone
  // ignored the lock and shortened it); a shorter copy would lose data without a word.
  copy_document(source, *out, target);
  if (!out->sync(error)) CFileException::throw_os_error(error, target);
  // Held deny-write before it gets the target's name, through the descriptor's own inode.
  auto reopened =
      plat::SharedFile::open("/proc/self/fd/" + std::to_string(out->fd()),
                             plat::FileAccess::ReadWrite, plat::FileShare::DenyWrite, error);
  if (!reopened) CFileException::throw_os_error(error, target);
  if (!out->commit(mode, error)) CFileException::throw_os_error(error, target);
  return std::move(*reopened);
}

}  // namespace octiva
