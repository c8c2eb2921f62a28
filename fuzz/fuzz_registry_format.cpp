// The registry file format, from both ends:
//  - any bytes either parse, or fail with a line inside the text; what parses writes back
//    to a text that parses to the same keys and values and writes back the same again;
//  - the bytes read as a series of edits (arbitrary names and values, line breaks, NULs,
//    quotes, brackets and all) make a tree whose text parses back to exactly that tree,
//    which is the promise that no value ever corrupts the file;
//  - after parsing and after every edit, the tree's index finds each key under any case
//    of its path and agrees with a walk over all keys for any other path.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "plat/registry_format.h"

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

void check(bool condition) {
  if (!condition) std::abort();
}

void check_index(const plat::RegistryTree& tree, std::string_view probe) {
  for (const auto& key : tree.keys()) {
    check(tree.find(key.path) == &key);
    std::string upper(key.path);
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    check(tree.find(upper) == &key);
  }
  const plat::RegistryKeyData* walked = nullptr;
  for (const auto& key : tree.keys()) {
    if (plat::registry_names_equal(key.path, probe)) walked = &key;
  }
  check(tree.find(probe) == walked);
}

void check_round_trip(const plat::RegistryTree& tree) {
  const std::string text = plat::format_registry(tree, kRoot);
  plat::RegistryParseError error;
  auto back = plat::parse_registry(text, kRoot, error);
  check(back.has_value());
  check(*back == tree);
  check(plat::format_registry(*back, kRoot) == text);
}

void parse_raw(std::string_view text) {
  plat::RegistryParseError error;
  auto tree = plat::parse_registry(text, kRoot, error);
  if (!tree) {
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    check(error.line >= 1 && error.line <= lines);
    check(!error.message.empty());
    return;
  }
  for (const auto& key : tree->keys()) check(plat::valid_registry_path(key.path));
  check_index(*tree, text.substr(0, 40));
  check_round_trip(*tree);
}

plat::RegistryValue make_value(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return plat::RegistryValue::from_string(in.ConsumeRandomLengthString(300));
    case 1:
      return plat::RegistryValue::from_dword(in.ConsumeIntegral<std::uint32_t>());
    default: {
      auto bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 400));
      return plat::RegistryValue::from_binary(std::move(bytes));
    }
  }
}

void build_and_write(FuzzedDataProvider& in) {
  plat::RegistryTree tree;
  std::string current;
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0: {  // a key below the current one, or a new top-level key
        std::string name = in.ConsumeRandomLengthString(40);
        std::string path = in.ConsumeBool() && !current.empty() ? current + '\\' + name : name;
        if (auto* key = tree.create(path)) current = key->path;
        break;
      }
      case 1:
      case 2: {
        std::string name = in.ConsumeRandomLengthString(40);
        if (!plat::valid_registry_value_name(name)) break;
        if (auto* key = tree.create(current)) key->set_value(name, make_value(in));
        break;
      }
      case 3:
        if (auto* key = tree.find(current)) key->erase_value(in.ConsumeRandomLengthString(40));
        break;
      default:
        if (tree.erase(current)) current.clear();
        break;
    }
    check_index(tree, current);
  }
  check_round_trip(tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  parse_raw(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  build_and_write(in);
  return 0;
}
