#include "octiva/core/document_rewrite.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "octiva/core/piece_file.h"
#include "plat/atomic_file.h"
#include "plat/unique_file.h"

namespace octiva {

namespace {

std::error_code last_error() {
  return {errno, std::generic_category()};
}

// The temporary file until it has been renamed into place: closed and removed on failure.
class TemporaryFile {
 public:
  explicit TemporaryFile(plat::UniqueFile file) : file_(std::move(file)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    close_fd();
    if (!kept_) ::unlink(file_.path.c_str());
  }
  int fd() const { return file_.fd; }
  const std::filesystem::path& path() const { return file_.path; }
  bool close_fd() {
    if (file_.fd < 0) return true;
    int rc = ::close(file_.fd);
    file_.fd = -1;
    return rc == 0;
  }
  void keep() { kept_ = true; }

 private:
  plat::UniqueFile file_;
  bool kept_ = false;
};

}  // namespace

std::optional<mode_t> file_mode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mode & 07777;
}

mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

plat::SharedFile replace_with_document(CPieceFile& source, const std::string& target, mode_t mode) {
  // A link is replaced by writing to what it points at, so the link itself survives.
  std::error_code ignored;
  std::filesystem::path real = std::filesystem::weakly_canonical(target, ignored);
  if (ignored || real.empty()) real = std::filesystem::absolute(target, ignored);
  const std::filesystem::path dir = real.parent_path();

  std::error_code error;
  auto unique = plat::create_unique_file(dir, "oct", error);
  if (!unique) CFileException::throw_os_error(error, target);
  TemporaryFile temp(std::move(*unique));

  // The copy stops early only when the disk file lost bytes under a file piece (someone
  // ignored the lock and shortened it); a shorter copy would lose data without a word.
  if (source.CopyTo(temp.fd(), target) != source.GetLength())
    throw CFileException(CFileException::endOfFile, target);
  if (::fchmod(temp.fd(), mode) != 0 || ::fsync(temp.fd()) != 0)
    CFileException::throw_os_error(last_error(), target);

  auto reopened = plat::SharedFile::open(temp.path(), plat::FileAccess::ReadWrite,
                                         plat::FileShare::DenyWrite, error);
  if (!reopened) CFileException::throw_os_error(error, target);
  if (!temp.close_fd()) CFileException::throw_os_error(last_error(), target);
  if (::rename(temp.path().c_str(), real.c_str()) != 0)
    CFileException::throw_os_error(last_error(), target);
  temp.keep();
  plat::sync_directory(dir);
  return std::move(*reopened);
}

}  // namespace octiva
