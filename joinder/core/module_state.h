#pragma once
// The library's module state: where it was loaded from (saved when it is loaded into a
// process) and how many of its objects are alive, which says whether it may be unloaded.

#include <atomic>
#include <filesystem>

namespace joinder {

// The library's own file: the "module handle" the version block is read back through.
const std::filesystem::path& module_file();

std::atomic<long>& live_objects();

}  // namespace joinder
