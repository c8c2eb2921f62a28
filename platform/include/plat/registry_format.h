#pragma once
// The registry store's file format and the model it holds, with no file access: one root's
// keys and values, and their text in the registry export format (REGEDIT4):
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Orvane\Tabrix]
//   "LRECL"=dword:00000400
//   "Character Set"="ASCII"
//   @="default value"
//   "Font"=hex:f3,ff,ff,ff,00,00
//
// Key paths are backslash paths below the root ("" is the root itself). Key and value
// names match without regard to ASCII case and keep the spelling they were first given.
// Keys and values stay in the order they were first created, which for a parsed file is
// the order of the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

enum class RegistryValueKind { String, Dword, Binary };

// A value with its kind; only the member of that kind is meaningful.
struct RegistryValue {
  RegistryValueKind kind = RegistryValueKind::String;
  std::string string;  // bytes of the platform code page
  std::uint32_t dword = 0;
  std::vector<std::uint8_t> binary;

  static RegistryValue from_string(std::string_view text);
  static RegistryValue from_dword(std::uint32_t number);
  static RegistryValue from_binary(std::vector<std::uint8_t> bytes);

  // Same kind and same contents of that kind.
  friend bool operator==(const RegistryValue& a, const RegistryValue& b);
};

struct RegistryValueEntry {
  std::string name;  // "" is the key's default value
  RegistryValue value;

  friend bool operator==(const RegistryValueEntry&, const RegistryValueEntry&) = default;
};

// ASCII case-insensitive comparison, the registry's rule for key and value names.
bool registry_names_equal(std::string_view a, std::string_view b);

// A name the file can hold: a key name is not empty and has no backslash; neither kind of
// name has a CR, LF or NUL byte (the format has no way to write them in a name).
bool valid_registry_key_name(std::string_view name);
bool valid_registry_value_name(std::string_view name);
// "" (the root) or valid key names joined by single backslashes.
bool valid_registry_path(std::string_view path);

// One key: its full path below the root, as stored, and its values in creation order.
struct RegistryKeyData {
  std::string path;
  std::vector<RegistryValueEntry> values;

  const RegistryValue* find_value(std::string_view name) const;
  // Replaces the value of that name (keeping its first spelling and place) or appends it.
  void set_value(std::string_view name, RegistryValue value);
  bool erase_value(std::string_view name);

  friend bool operator==(const RegistryKeyData&, const RegistryKeyData&) = default;
};

// All keys of one root, each once, parents before their subkeys.
class RegistryTree {
 public:
  const std::vector<RegistryKeyData>& keys() const { return keys_; }

  // The key at `path`, or nullptr. The pointer lasts until the tree next changes.
  RegistryKeyData* find(std::string_view path);
  const RegistryKeyData* find(std::string_view path) const;

  // The key at `path`, made with any missing parents when needed; nullptr when the path
  // is not valid. A new key's path is its parent's stored path plus the new name.
  RegistryKeyData* create(std::string_view path);

  // Removes the key and all its subkeys; false when there is no such key. The root itself
  // ("") cannot be removed.
  bool erase(std::string_view path);

  // The names of the direct subkeys of `path`, as stored, in creation order.
  std::vector<std::string> subkeys(std::string_view path) const;

  // Same keys with the same values, in the same order.
  friend bool operator==(const RegistryTree& a, const RegistryTree& b) {
    return a.keys_ == b.keys_;
  }

 private:
  void rebuild_index();

  std::vector<RegistryKeyData> keys_;
  // Case-folded path to its place in keys_, so finding a key does not walk them all.
  std::unordered_map<std::string, std::size_t> index_;
};

// Where and why a text is not a registry file.
struct RegistryParseError {
  std::size_t line = 0;  // 1-based
  std::string message;

  std::string text() const;  // "line 3: unterminated string"
};

// The text of a root's file ("HKEY_CURRENT_USER" as `root_name`). Every key is its own
// section. A string holding CR, LF or NUL is written as hex(1): bytes with a terminating
// 00, so that the file stays one value per line and the value stays a string. Long hex data
// is wrapped after ",\" onto lines indented by two blanks.
std::string format_registry(const RegistryTree& tree, std::string_view root_name);

// Parses a root's file. Accepts blank lines, ';' comment lines, CR LF line ends and hex
// continuation lines; sections naming the same key (in any case) are merged, and a later
// value of the same name replaces the earlier one. An empty text is an empty root. On
// failure returns nullopt and says where in `error`.
std::optional<RegistryTree> parse_registry(std::string_view text, std::string_view root_name,
                                           RegistryParseError& error);

}  // namespace plat
