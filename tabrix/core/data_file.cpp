#include "tabrix/core/data_file.h"

#include <fcntl.h>

namespace tabrix {

std::optional<DataFile> DataFile::Open(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  // A shared lock: other readers are welcome, a writer of the suite holding the file
  // exclusively is not. Only a regular file, checked without blocking.
  std::optional<plat::SharedFile> file =
      plat::SharedFile::open(path, plat::FileAccess::Read, plat::FileShare::DenyWrite, error,
                             plat::FileCreation::OpenExisting, plat::FileKind::RegularOnly);
  if (!file) return std::nullopt;
  // Records are read in order; tell the kernel so it reads ahead generously.
  ::posix_fadvise(file->fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
  return DataFile(std::move(*file));
}

}  // namespace tabrix
