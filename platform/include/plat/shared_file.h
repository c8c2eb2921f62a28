#pragma once
// Files opened with the sharing modes the tools ask for. POSIX has no mandatory sharing,
// so the modes become advisory flock() locks that every tool of the suite honours:
//
//   Exclusive   LOCK_EX: nobody else may hold the file at all
//   DenyWrite   LOCK_SH: others may read (DenyWrite) but nobody may hold it exclusively
//   DenyNone    no lock
//
// Every tool that writes a user's file opens it Exclusive or DenyWrite, so a second
// instance of a tool cannot open a file the first holds exclusively. A refused lock is a
// sharing violation (see is_sharing_violation).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "plat/unique_fd.h"

namespace plat {

enum class FileAccess { Read, ReadWrite };
enum class FileShare { DenyNone, DenyWrite, Exclusive };
enum class FileCreation {
  OpenExisting,  // fail when the file does not exist
  CreateAlways,  // create, or truncate an existing file
};
enum class FileKind {
  Any,          // whatever the path names, except a directory
  RegularOnly,  // a FIFO, socket or device is refused as open_regular_file refuses it,
                // without blocking; the lock is then taken on the file that was checked
};

// The error an open gets when another holder's lock refuses it.
std::error_code sharing_violation();
bool is_sharing_violation(const std::error_code& error);

class SharedFile {
 public:
  static std::optional<SharedFile> open(const std::filesystem::path& path, FileAccess access,
                                        FileShare share, std::error_code& error,
                                        FileCreation creation = FileCreation::OpenExisting,
                                        FileKind kind = FileKind::Any);

  int fd() const { return fd_.get(); }
  bool writable() const { return access_ == FileAccess::ReadWrite; }

  // Reads up to `size` bytes at the current position; the count read, 0 at the end, -1 on
  // an error (then `error` tells why). EINTR is retried.
  std::int64_t read(void* buffer, std::int64_t size, std::error_code& error);
  // Writes all `size` bytes or fails.
  bool write(const void* buffer, std::int64_t size, std::error_code& error);
  // lseek; -1 on failure.
  std::int64_t seek(std::int64_t offset, int whence, std::error_code& error);
  std::int64_t size(std::error_code& error) const;
  bool truncate(std::int64_t length, std::error_code& error);
  bool sync(std::error_code& error);
  // Closes now and reports a failure of the close itself (a late write error).
  bool close(std::error_code& error);

 private:
  SharedFile(UniqueFd fd, FileAccess access) : fd_(std::move(fd)), access_(access) {}
  UniqueFd fd_;
  FileAccess access_ = FileAccess::Read;
};

}  // namespace plat
