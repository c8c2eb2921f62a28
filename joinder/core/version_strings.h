#pragma once
// Texts of the library's own version block, as the About box shows them.

#include <cstddef>
#include <filesystem>

namespace joinder {

// The key table; the About box uses FileDescription, FileVersion and LegalCopyright.
enum VersionKey : int {
  CompanyName,
  FileDescription,
  FileVersion,
  InternalName,
  LegalCopyright,
  LegalTrademarks,
  OriginalFilename,
  ProductName,
  ProductVersion,
  version_key_count,
};

// Copies the value of `key` in the version block of `module` (the library's file) with
// its terminator into `destination`. False when the block or the value is missing, or the
// value does not fit (its length must be less than `destination_size`); the destination
// is then untouched.
bool read_version_string(int key, char* destination, std::size_t destination_size,
                         const std::filesystem::path& module);

}  // namespace joinder
