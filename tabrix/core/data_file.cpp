#include "tabrix/core/data_file.h"

namespace tabrix {

std::optional<DataFile> DataFile::Open(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  // A shared lock: other readers are welcome, a writer of the suite holding the file
  // exclusively is not. Only a regular file, checked without blocking.
  std::optional<plat::SharedFile> file =
      plat::SharedFile::open(path, plat::FileAccess::Read, plat::FileShare::DenyWrite, error,
                             plat::FileCreation::OpenExisting, plat::FileKind::RegularOnly);
  if (!file) return std::nullopt;
  // The kernel's own read-ahead, not the doubled window of POSIX_FADV_SEQUENTIAL: where a
  // device reads ahead 8 MiB (some virtual disks do), a scan's read would wait for 16 MiB
  // at a time, on a slow disk longer than Cancel may take to stop the scan.
  return DataFile(std::move(*file));
}

}  // namespace tabrix
