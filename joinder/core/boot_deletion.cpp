#include "joinder/core/boot_deletion.h"

#include "joinder/core/registration.h"
#include "plat/file_io.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"

namespace joinder {

bool write_boot_deletion(BootDeletion& result, std::error_code& error) {
  const auto windows = plat::windows_directory();
  if (!plat::ensure_directory(windows, error)) return false;
  result.file = windows / "WININIT.INI";
  result.message = "The following files will be deleted the next time you reboot:\n";

  // Written whole and named only then, never over an existing file: a kill leaves no
  // WININIT.INI or the whole of it.
  auto out = plat::ReplacementFile::create(result.file, error);
  if (!out) return false;
  std::string contents = "[rename]\r\n";
  const auto folder = plat::system_directory() / install_folder;
  for (const char* name : installed_files) {
    result.message += "\n";
    result.message += name;
    contents += "NUL=" + (folder / name).string() + "\r\n";
  }
  return out->write(contents, error) && out->commit_new(0644, error);
}

void remove_registration() {
  // One change per root: a kill leaves each root registered or not, never half of it.
  plat::RegistryChangeGroup group;
  std::error_code ignored;
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, class_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, file_handler_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::ClassesRoot, folder_handler_key, ignored);
  plat::delete_registry_key(plat::RegistryRoot::LocalMachine, uninstall_key, ignored);
  (void)group.commit(ignored);
}

}  // namespace joinder
