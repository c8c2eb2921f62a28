#pragma once
// The open data file: read only, shared with other readers, refused while another program
// holds it exclusively (the suite's writers take an advisory lock), and only ever a regular
// file, so that a FIFO or a device named by the user or the history never blocks the
// program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "plat/shared_file.h"

namespace tabrix {

class DataFile {
 public:
  // The open file, or nothing with `error` telling why ("not a regular file" for a FIFO,
  // device, socket or folder).
  static std::optional<DataFile> Open(const std::filesystem::path& path, std::error_code& error);

  int fd() const { return file_.fd(); }
  // Up to `size` bytes at the current position; 0 at the end, -1 on an error.
  std::int64_t read(void* buffer, std::int64_t size, std::error_code& error) {
    return file_.read(buffer, size, error);
  }
  // lseek; -1 on failure.
  std::int64_t seek(std::int64_t offset, int whence, std::error_code& error) {
    return file_.seek(offset, whence, error);
  }
  std::int64_t size(std::error_code& error) const { return file_.size(error); }

 private:
  explicit DataFile(plat::SharedFile file) : file_(std::move(file)) {}
  plat::SharedFile file_;
};

}  // namespace tabrix
