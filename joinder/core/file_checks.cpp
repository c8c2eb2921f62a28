#include "joinder/core/file_checks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <system_error>

#include "plat/open_regular.h"
#include "plat/unique_fd.h"

namespace joinder {

namespace {

// "No sharing" becomes the suite's advisory locks: a writer must be the only holder, a
// reader must find nobody holding the file exclusively.
bool opens_alone(const std::filesystem::path& name, int flags, int lock) {
  std::error_code error;
  const plat::UniqueFd fd(plat::open_regular_file(name, flags, error));
  return fd && flock(fd.get(), lock | LOCK_NB) == 0;
}

}  // namespace

bool can_open_for_writing(const std::filesystem::path& name) {
  return opens_alone(name, O_WRONLY, LOCK_EX);
}

bool can_open_for_reading(const std::filesystem::path& name) {
  return opens_alone(name, O_RDONLY, LOCK_SH);
}

bool exists_but_not_regular(const std::filesystem::path& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace joinder
