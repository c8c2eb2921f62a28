#include "joinder/core/version_strings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "plat/com/version_info.h"

namespace joinder {

namespace {

constexpr const char* key_names[version_key_count] = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion",
};

}  // namespace

bool read_version_string(int key, char* destination, std::size_t destination_size,
                         const std::filesystem::path& module) {
  if (key < 0 || key >= version_key_count || destination == nullptr) return false;
  const auto block = plat::com::read_file_version_info(module);
  if (!block) return false;
  std::string query;
  if (const auto translation = plat::com::version_translation(*block)) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\",
                  static_cast<unsigned>(translation->language),
                  static_cast<unsigned>(translation->code_page));
    query = prefix;
  }
  query += key_names[key];
  const auto value = plat::com::version_query_value(*block, query);
  if (!value || value->size() >= destination_size) return false;
  std::memcpy(destination, value->data(), value->size());
  destination[value->size()] = '\0';
  return true;
}

}  // namespace joinder
