#include "plat/shell/inf_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "plat/open_regular.h"
#include "plat/paths.h"
#include "plat/registry.h"
#include "plat/replacement_file.h"
#include "plat/shell/made_folders.h"
#include "plat/shell/setup_folders.h"
#include "plat/shell/small_text_file.h"
#include "plat/unique_fd.h"

namespace plat::shell {

namespace {

// Setup information is a page or two of text; anything far larger is not one.
constexpr off_t largest_inf = off_t{1} << 20;
// How much of an offending line a message quotes.
constexpr std::size_t quoted_line = 120;

std::string quoted(const std::string& line) {
  return line.size() <= quoted_line ? line : line.substr(0, quoted_line) + "...";
}

// A file name a copy section may give: one name, in the folder of the setup information.
bool plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A folder below a destination's base, never above it or elsewhere.
bool below(const std::filesystem::path& sub) {
  if (sub.is_absolute()) return false;
  for (const auto& part : sub)
    if (part == "..") return false;
  return true;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The line up to a ";" that is not inside quotes.
std::string without_comment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ';' && !quoted) return line.substr(0, i);
  }
  return line;
}

const std::vector<std::string>* section(const InfFile& inf, const std::string& name) {
  const auto found = inf.sections.find(lower(name));
  return found == inf.sections.end() ? nullptr : &found->second;
}

// "Key=value" lines of a section, keys compared without case.
std::optional<std::string> section_value(const InfFile& inf, const std::string& name,
                                         const std::string& key) {
  const auto* lines = section(inf, name);
  if (lines == nullptr) return std::nullopt;
  for (const auto& line : *lines) {
    const auto equals = line.find('=');
    if (equals != std::string::npos && lower(trim(line.substr(0, equals))) == lower(key))
      return trim(line.substr(equals + 1));
  }
  return std::nullopt;
}

// A folder pasted into a command line (an uninstall string, a verb's command) is data,
// whatever it holds: inside quotes each '"' is doubled, outside them the folder is quoted,
// so it stays one piece of one word when split_command_line() splits the line.
std::string command_word_part(const std::string& folder, bool in_quotes) {
  std::string out = in_quotes ? "" : "\"";
  for (const char c : folder) {
    out += c;
    if (c == '"') out += '"';
  }
  return in_quotes ? out : out + '"';
}

// %10%, %11% and %strings% replaced; with `command_line` the folders are pasted as
// command_word_part() gives them.
std::string substitute(const InfFile& inf, const std::string& text, bool command_line = false) {
  std::string out;
  bool in_quotes = false;  // of the command line
  const auto folder = [&](const std::filesystem::path& dir) {
    return command_line ? command_word_part(dir.string(), in_quotes) : dir.string();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      if (text[i] == '"') in_quotes = !in_quotes;  // a doubled quote toggles twice
      out += text[i];
      continue;
    }
    const auto end = text.find('%', i + 1);
    if (end == std::string::npos) {
      out += text.substr(i);
      break;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    if (name.empty()) {
      out += '%';
    } else if (name == "10") {
      out += folder(windows_directory());
    } else if (name == "11") {
      out += folder(system_directory());
    } else if (const auto value = section_value(inf, "Strings", name)) {
      const auto fields = inf_fields(InfFile{}, *value);
      out += fields.empty() ? std::string{} : fields.front();
    } else {
      out += text.substr(i, end - i + 1);
    }
    i = end;
  }
  return out;
}

std::optional<std::filesystem::path> directory_for(const InfFile& inf, const std::string& id) {
  const auto fields = inf_fields(inf, id);
  if (fields.empty()) return std::nullopt;
  std::filesystem::path base;
  if (fields[0] == "10") {
    base = windows_directory();
  } else if (fields[0] == "11") {
    base = system_directory();
  } else {
    return std::nullopt;
  }
  if (fields.size() < 2 || fields[1].empty()) return base;
  if (!below(fields[1])) return std::nullopt;
  return base / fields[1];
}

std::vector<std::string> list(const std::string& value) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= value.size()) {
    const auto comma = value.find(',', start);
    const std::string name =
        trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!name.empty()) names.push_back(name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

// A decimal or 0x number; nullopt for anything else.
std::optional<unsigned long> number(const std::string& text) {
  if (text.empty()) return 0UL;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

struct Copy {
  std::filesystem::path from;
  std::filesystem::path to;
};

struct RegistryWrite {
  RegistryRoot root;
  std::string key;
  std::string name;
  bool key_only = false;
  RegistryValue value;
};

// Values the shell or the host splits into a program and its arguments.
bool is_command_line(const std::string& key, const std::string& name) {
  const auto last = key.rfind('\\');
  const std::string leaf = lower(last == std::string::npos ? key : key.substr(last + 1));
  return lower(name) == "uninstallstring" || (name.empty() && leaf == "command");
}

bool copy_file(const Copy& copy, std::vector<std::filesystem::path>& made, std::string& error) {
  std::error_code code;
  if (!make_folders(copy.to.parent_path(), made, code)) {
    error = copy.to.parent_path().string() + ": " + code.message();
    return false;
  }
  const UniqueFd source(open_regular_file(copy.from, O_RDONLY, code));
  if (!source) {
    error = copy.from.string() + ": " + code.message();
    return false;
  }
  struct stat info {};
  fstat(source.get(), &info);
  auto out = ReplacementFile::create(copy.to, code);
  const bool copied =
      out && out->copy_until_eof(source.get(), code) && out->commit(info.st_mode & 0777, code);
  if (!copied) error = copy.to.string() + ": " + code.message();
  return copied;
}

}  // namespace

bool parse_inf(const std::string& text, InfFile& inf, std::string& error) {
  std::string current;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(without_comment(text.substr(start, end - start)));
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      current = lower(trim(line.substr(1, line.size() - 2)));
      inf.sections[current];
      continue;
    }
    if (current.empty()) {
      error = "a line outside any section: " + quoted(line);
      return false;
    }
    inf.sections[current].push_back(line);
  }
  if (!section_value(inf, "Version", "Signature")) {
    error = "no [Version] section with a Signature";
    return false;
  }
  return true;
}

std::vector<std::string> inf_fields(const InfFile& inf, const std::string& line) {
  std::vector<std::string> fields = inf_raw_fields(line);
  for (auto& field : fields) field = substitute(inf, field);
  return fields;
}

std::vector<std::string> inf_raw_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      fields.push_back(trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(trim(field));
  return fields;
}

bool run_setup(const std::filesystem::path& inf_path, std::string& error) {
  std::error_code code;
  const auto text = read_small_text_file(inf_path, largest_inf, error);
  if (!text) return false;
  InfFile inf;
  if (!parse_inf(*text, inf, error)) {
    error = inf_path.string() + ": " + error;
    return false;
  }
  if (section(inf, "DefaultInstall") == nullptr) {
    error = inf_path.string() + ": no [DefaultInstall] section; nothing to install";
    return false;
  }
  const auto source_folder = inf_path.parent_path();
  std::vector<Copy> copies;
  for (const auto& name : list(section_value(inf, "DefaultInstall", "CopyFiles").value_or(""))) {
    const auto* files = section(inf, name);
    const auto where = section_value(inf, "DestinationDirs", name);
    const auto fallback = section_value(inf, "DestinationDirs", "DefaultDestDir");
    const auto folder = directory_for(inf, where ? *where : fallback.value_or(""));
    if (files == nullptr || !folder) {
      error = "copy section " + quoted(name) +
              " or its destination is missing, or the destination is not below the system or "
              "Windows folder";
      return false;
    }
    for (const auto& line : *files) {
      const std::string file = inf_fields(inf, line).front();
      if (!plain_name(file)) {
        error = "not a file name of the setup's own folder: " + quoted(line);
        return false;
      }
      Copy copy{source_folder / file, *folder / file};
      if (!std::filesystem::is_regular_file(copy.from, code)) {
        error = copy.from.string() + ": no such file to copy";
        return false;
      }
      copies.push_back(std::move(copy));
    }
  }
  std::vector<RegistryWrite> writes;
  for (const auto& name : list(section_value(inf, "DefaultInstall", "AddReg").value_or(""))) {
    const auto* lines = section(inf, name);
    if (lines == nullptr) {
      error = "registry section " + quoted(name) + " is missing";
      return false;
    }
    for (const auto& line : *lines) {
      const auto raw = inf_raw_fields(line);
      auto fields = inf_fields(inf, line);
      fields.resize(std::max<std::size_t>(fields.size(), 5));
      RegistryWrite write;
      const std::string root = lower(fields[0]);
      if (root == "hkcr") {
        write.root = RegistryRoot::ClassesRoot;
      } else if (root == "hkcu") {
        write.root = RegistryRoot::CurrentUser;
      } else if (root == "hklm") {
        write.root = RegistryRoot::LocalMachine;
      } else {
        error = "unknown registry root in: " + quoted(line);
        return false;
      }
      write.key = fields[1];
      write.name = fields[2];
      const auto flags = number(fields[3]);
      const auto dword = number(fields[4]);
      if (flags == 0x10UL) {
        write.key_only = true;
      } else if (flags == 0x00010001UL && dword) {
        write.value = RegistryValue::from_dword(static_cast<std::uint32_t>(*dword));
      } else if (flags == 0UL) {
        write.value = RegistryValue::from_string(
            raw.size() > 4 && is_command_line(write.key, write.name) ? substitute(inf, raw[4], true)
                                                                     : fields[4]);
      } else {
        error = "unsupported flags in: " + quoted(line);
        return false;
      }
      writes.push_back(std::move(write));
    }
  }
  std::vector<std::filesystem::path> made;
  bool copied = true;
  for (const auto& copy : copies)
    if (!(copied = copy_file(copy, made, error))) break;
  record_setup_folders(made);
  if (!copied) return false;
  // Each root's entries in one change: a setup killed halfway leaves a root without any of
  // them or with all of them.
  RegistryChangeGroup group;
  for (const auto& write : writes) {
    auto key = RegistryKey::create(write.root, write.key, code);
    if (!key || (!write.key_only && !key->set(write.name, write.value, code))) {
      error =
          std::string(registry_root_name(write.root)) + "\\" + write.key + ": " + code.message();
      return false;
    }
  }
  if (!group.commit(code)) {
    error = "the registry: " + code.message();
    return false;
  }
  return true;
}

}  // namespace plat::shell
