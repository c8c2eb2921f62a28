#include "tabrix/core/output_file.h"

#include <string>
#include <system_error>

#include <sys/stat.h>

#include "plat/atomic_file.h"
#include "tabrix/core/io_error.h"

namespace tabrix {

struct OutputFile::Impl {
  std::filesystem::path path;
  std::string data;
};

OutputFile::OutputFile(const std::filesystem::path& path, int dataFileFd)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  struct stat data {};
  struct stat target {};
  if (dataFileFd >= 0 && ::fstat(dataFileFd, &data) == 0 && ::stat(path.c_str(), &target) == 0 &&
      data.st_dev == target.st_dev && data.st_ino == target.st_ino) {
    throw EInOutError("Cannot write \"" + path.string() + "\": it is the open data file");
  }
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view data) {
  impl_->data.append(data);
}

void OutputFile::Commit() {
  std::error_code error;
  if (!plat::replace_file_contents(impl_->path, impl_->data, error, 0644))
    ThrowFileError("write", impl_->path, error);
}

}  // namespace tabrix
