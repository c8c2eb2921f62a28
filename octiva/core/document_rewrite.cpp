#include "octiva/core/document_rewrite.h"

#include <sys/stat.h>

#include "octiva/core/piece_file.h"
#include "plat/replacement_file.h"

namespace octiva {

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
  source.CopyTo(*out, target);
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
