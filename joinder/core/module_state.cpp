#include "joinder/core/module_state.h"

#include <dlfcn.h>

namespace joinder {

namespace {

std::filesystem::path& saved_module_file() {
  static std::filesystem::path file;
  return file;
}

// Runs when the library is loaded, as the library entry does on attach to a process.
[[gnu::constructor]] void save_module_file() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&save_module_file), &info) != 0 && info.dli_fname != nullptr)
    saved_module_file() = info.dli_fname;
}

}  // namespace

const std::filesystem::path& module_file() {
  return saved_module_file();
}

std::atomic<long>& live_objects() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace joinder
