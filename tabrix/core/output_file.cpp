#include "tabrix/core/output_file.h"

#include <optional>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "plat/replacement_file.h"
#include "tabrix/core/io_error.h"

namespace tabrix {
namespace {

// What a new file gets from open(..., 0666): the user's umask applies.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

struct OutputFile::Impl {
  std::filesystem::path path;
  std::optional<plat::ReplacementFile> file;
};

OutputFile::OutputFile(const std::filesystem::path& path, int dataFileFd)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  // The replacement would rename a new file over the one the viewer reads; refuse it,
  // whatever name or link leads there.
  struct stat data {};
  struct stat target {};
  const std::filesystem::path resolved = plat::resolve_replacement_target(path);
  if (dataFileFd >= 0 && ::fstat(dataFileFd, &data) == 0 &&
      ::stat(resolved.c_str(), &target) == 0 && data.st_dev == target.st_dev &&
      data.st_ino == target.st_ino) {
    throw EInOutError("Cannot write \"" + path.string() + "\": it is the open data file");
  }
  std::error_code error;
  impl_->file = plat::ReplacementFile::create(path, error);
  if (!impl_->file) ThrowFileError("create", path, error);
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view data) {
  std::error_code error;
  if (!impl_->file->write(data, error)) ThrowFileError("write", impl_->path, error);
}

void OutputFile::Commit() {
  std::error_code error;
  const mode_t mode = plat::target_mode_or(impl_->file->target(), NewFileMode());
  if (!impl_->file->commit(mode, error)) ThrowFileError("write", impl_->path, error);
}

}  // namespace tabrix
