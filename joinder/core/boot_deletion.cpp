#include "joinder/core/boot_deletion.h"

#include <fcntl.h>
#include <unistd.h>

#include "joinder/core/registration.h"
#include "plat/file_io.h"
#include "plat/paths.h"
#include "plat/registry.h"

namespace joinder {

bool write_boot_deletion(BootDeletion& result, std::error_code& error) {
  const auto windows = plat::windows_directory();
  if (!plat::ensure_directory(windows, error)) return false;
  result.file = windows / "WININIT.INI";
  result.message = "The following files will be deleted the next time you reboot:\n";

  const int fd = open(result.file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = plat::last_error();
    return false;
  }
  std::string contents = "[rename]\r\n";
  const auto folder = plat::system_directory() / install_folder;
  for (const char* name : installed_files) {
    result.message += "\n";
    result.message += name;
    contents += "NUL=" + (folder / name).string() + "\r\n";
  }
  bool written = plat::write_all(fd, contents.data(), contents.size(), error);
  if (close(fd) != 0 && written) {
    error = plat::last_error();
    written = false;
  }
  if (!written) {
    unlink(result.file.c_str());
    return false;
  }
  return true;
}

void remove_registration() {
  std::error_code ignored;
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, class_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, file_handler_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, folder_handler_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::LocalMachine, uninstall_key, ignored);
}

}  // namespace joinder
