#include "plat/registry_format.h"

#include <algorithm>
#include <utility>

#include "plat/text_mode.h"

namespace plat {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
// Hex data is wrapped once a line reaches this column, as the export format does; with
// the ",\" that ends it a full line is 78 columns.
constexpr std::size_t kWrapColumn = 76;
constexpr char kHexDigits[] = "0123456789abcdef";

char fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = fold(c);
  return out;
}

bool starts_with_folded(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         registry_names_equal(text.substr(0, prefix.size()), prefix);
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  return trim_left(trim_right(s));
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = fold(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool needs_hex_form(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A piece of the file quoted in a message, short enough for one line.
std::string excerpt(std::string_view text) {
  constexpr std::size_t kMax = 24;
  std::string out(text.substr(0, kMax));
  if (text.size() > kMax) out += "...";
  return out;
}

// ---- writing ------------------------------------------------------------------------

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  // Most names and strings need no escapes: copy them whole.
  while (!text.empty()) {
    const std::size_t special = text.find_first_of("\\\"");
    out += text.substr(0, special);
    if (special == std::string_view::npos) break;
    out += '\\';
    out += text[special];
    text.remove_prefix(special + 1);
  }
  out += '"';
}

// Appends the bytes of a line that began at out[line_start], wrapping after ",\\" once
// the line reaches the wrap column.
void append_hex_bytes(std::string& out, std::size_t line_start, const std::uint8_t* bytes,
                      std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out += kHexDigits[bytes[i] >> 4];
    out += kHexDigits[bytes[i] & 0xF];
    if (i + 1 == count) break;
    out += ',';
    if (out.size() - line_start >= kWrapColumn) {
      out += "\\\n  ";
      line_start = out.size() - 2;
    }
  }
  out += '\n';
}

void append_value(std::string& out, const RegistryValueEntry& entry) {
  const std::size_t line_start = out.size();
  if (entry.name.empty()) {
    out += '@';
  } else {
    append_quoted(out, entry.name);
  }
  out += '=';
  const RegistryValue& value = entry.value;
  switch (value.kind) {
    case RegistryValueKind::String:
      if (needs_hex_form(value.string)) {
        std::vector<std::uint8_t> bytes(value.string.begin(), value.string.end());
        bytes.push_back(0);
        out += "hex(1):";
        append_hex_bytes(out, line_start, bytes.data(), bytes.size());
        return;
      }
      append_quoted(out, value.string);
      break;
    case RegistryValueKind::Dword: {
      out += "dword:";
      for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(value.dword >> shift) & 0xF];
      break;
    }
    case RegistryValueKind::Binary:
      out += "hex:";
      append_hex_bytes(out, line_start, value.binary.data(), value.binary.size());
      return;
  }
  out += '\n';
}

// ---- reading ------------------------------------------------------------------------

class Parser {
 public:
  Parser(std::string_view text, std::string_view root_name, RegistryParseError& error)
      : lines_(text_lines(text)), root_name_(root_name), error_(error) {}

  std::optional<RegistryTree> run() {
    if (lines_.empty()) return tree_;
    if (trim(lines_[0]) != kHeader) {
      fail(0, "the first line is not \"REGEDIT4\"");
      return std::nullopt;
    }
    for (at_ = 1; at_ < lines_.size(); ++at_) {
      std::string_view line = trim_left(lines_[at_]);
      bool ok = true;
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        ok = section(trim_right(line));
      } else if (line.front() == '"' || line.front() == '@') {
        ok = value(line);
      } else {
        ok = fail(at_, "unexpected text \"" + excerpt(trim_right(line)) + "\"");
      }
      if (!ok) return std::nullopt;
    }
    return std::move(tree_);
  }

 private:
  bool fail(std::size_t index, std::string message) {
    error_.line = index + 1;
    error_.message = std::move(message);
    return false;
  }

  bool section(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') {
      return fail(at_, "section header without a closing ']'");
    }
    std::string_view full = line.substr(1, line.size() - 2);
    std::size_t slash = full.find('\\');
    std::string_view root = full.substr(0, slash);
    if (!registry_names_equal(root, root_name_)) {
      return fail(at_, "key \"" + excerpt(full) + "\" is not under " + std::string(root_name_));
    }
    std::string_view path =
        slash == std::string_view::npos ? std::string_view() : full.substr(slash + 1);
    if ((slash != std::string_view::npos && path.empty()) || !valid_registry_path(path)) {
      return fail(at_, "key path \"" + excerpt(full) + "\" has an empty or invalid key name");
    }
    current_ = tree_.create(path);
    return true;
  }

  bool value(std::string_view line) {
    if (current_ == nullptr) return fail(at_, "value before the first section header");
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (!quoted(line, name, "value name")) {
      return false;
    }
    line = trim_left(line);
    if (line.empty() || line.front() != '=') return fail(at_, "no '=' after the value name");
    line = trim_left(line.substr(1));

    RegistryValue result;
    if (!line.empty() && line.front() == '"') {
      std::string text;
      if (!quoted(line, text, "string")) return false;
      if (!trim(line).empty()) {
        return fail(at_, "unexpected text \"" + excerpt(trim(line)) + "\" after the string");
      }
      result = RegistryValue::from_string(text);
    } else if (starts_with_folded(line, "dword:")) {
      std::string_view digits = trim(line.substr(6));
      std::uint32_t number = 0;
      bool ok = !digits.empty() && digits.size() <= 8;
      for (char c : digits) {
        int d = hex_digit_value(c);
        if (d < 0) ok = false;
        number = (number << 4) | static_cast<std::uint32_t>(d < 0 ? 0 : d);
      }
      if (!ok) return fail(at_, "bad dword value \"" + excerpt(digits) + "\"");
      result = RegistryValue::from_dword(number);
    } else if (starts_with_folded(line, "hex:")) {
      std::vector<std::uint8_t> bytes;
      if (!hex(line.substr(4), bytes)) return false;
      result = RegistryValue::from_binary(std::move(bytes));
    } else if (starts_with_folded(line, "hex(1):")) {
      std::vector<std::uint8_t> bytes;
      if (!hex(line.substr(7), bytes)) return false;
      // The terminating NUL of the stored string is not part of the value.
      if (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
      result = RegistryValue::from_string(std::string(bytes.begin(), bytes.end()));
    } else if (starts_with_folded(line, "hex(")) {
      std::size_t colon = line.find(':');
      return fail(at_, "unsupported value type \"" + excerpt(line.substr(0, colon)) + "\"");
    } else {
      return fail(at_, "unknown value type \"" + excerpt(trim_right(line)) + "\"");
    }
    current_->set_value(name, std::move(result));
    return true;
  }

  // Reads a quoted text with \\ and \" escapes from the front of `line` and drops it there.
  bool quoted(std::string_view& line, std::string& out, const char* what) {
    std::size_t i = 1;
    for (; i < line.size(); ++i) {
      char c = line[i];
      if (c == '"') {
        line.remove_prefix(i + 1);
        return true;
      }
      if (c == '\\') {
        if (i + 1 == line.size()) break;
        char next = line[++i];
        if (next != '\\' && next != '"') {
          return fail(at_, std::string("unknown escape \"\\") + next + "\" in a " + what);
        }
        c = next;
      }
      out += c;
    }
    return fail(at_, std::string("unterminated ") + what);
  }

  // Comma-separated hex bytes; a line that ends with a backslash goes on in the next one.
  // Moves at_ to the last line used.
  bool hex(std::string_view rest, std::vector<std::uint8_t>& out) {
    bool first_piece = true;
    for (;;) {
      std::string_view piece = trim(rest);
      bool continued = !piece.empty() && piece.back() == '\\';
      if (continued) piece = trim_right(piece.substr(0, piece.size() - 1));
      if (!hex_piece(piece, first_piece && !continued, continued, out)) return false;
      if (!continued) return true;
      if (at_ + 1 == lines_.size()) return fail(at_, "hex data goes on past the end of the file");
      rest = lines_[++at_];
      first_piece = false;
    }
  }

  // One line's share of hex data. An empty piece is the empty value only when it is the
  // whole of it; a trailing comma is allowed only before a continuation.
  bool hex_piece(std::string_view piece, bool whole, bool continued,
                 std::vector<std::uint8_t>& out) {
    if (piece.empty()) {
      return whole || continued || fail(at_, "no hex data after the line continuation");
    }
    for (;;) {
      std::size_t comma = piece.find(',');
      std::string_view token = trim(piece.substr(0, comma));
      bool last = comma == std::string_view::npos;
      if (token.empty() && !(last && continued)) {
        return fail(at_, last ? "hex data ends with ','" : "empty byte in hex data");
      }
      if (!token.empty()) {
        int high = hex_digit_value(token[0]);
        int low = token.size() == 2 ? hex_digit_value(token[1]) : 0;
        if (token.size() > 2 || high < 0 || low < 0) {
          return fail(at_, "bad hex byte \"" + excerpt(token) + "\"");
        }
        out.push_back(static_cast<std::uint8_t>(token.size() == 2 ? high * 16 + low : high));
      }
      if (last) return true;
      piece.remove_prefix(comma + 1);
      if (piece.empty() && continued) return true;
      if (piece.empty()) return fail(at_, "hex data ends with ','");
    }
  }

  std::vector<std::string_view> lines_;
  std::string_view root_name_;
  RegistryParseError& error_;
  RegistryTree tree_;
  RegistryKeyData* current_ = nullptr;  // valid until the next section header
  std::size_t at_ = 0;
};

}  // namespace

RegistryValue RegistryValue::from_string(std::string_view text) {
  RegistryValue v;
  v.kind = RegistryValueKind::String;
  v.string = text;
  return v;
}

RegistryValue RegistryValue::from_dword(std::uint32_t number) {
  RegistryValue v;
  v.kind = RegistryValueKind::Dword;
  v.dword = number;
  return v;
}

RegistryValue RegistryValue::from_binary(std::vector<std::uint8_t> bytes) {
  RegistryValue v;
  v.kind = RegistryValueKind::Binary;
  v.binary = std::move(bytes);
  return v;
}

bool operator==(const RegistryValue& a, const RegistryValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case RegistryValueKind::String:
      return a.string == b.string;
    case RegistryValueKind::Dword:
      return a.dword == b.dword;
    case RegistryValueKind::Binary:
      return a.binary == b.binary;
  }
  return false;
}

bool registry_names_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return fold(x) == fold(y); });
}

bool valid_registry_value_name(std::string_view name) {
  return !needs_hex_form(name);
}

bool valid_registry_key_name(std::string_view name) {
  return !name.empty() && name.find('\\') == std::string_view::npos &&
         valid_registry_value_name(name);
}

bool valid_registry_path(std::string_view path) {
  if (path.empty()) return true;
  for (;;) {
    std::size_t slash = path.find('\\');
    if (!valid_registry_key_name(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

const RegistryValue* RegistryKeyData::find_value(std::string_view name) const {
  for (const auto& entry : values) {
    if (registry_names_equal(entry.name, name)) return &entry.value;
  }
  return nullptr;
}

void RegistryKeyData::set_value(std::string_view name, RegistryValue value) {
  for (auto& entry : values) {
    if (registry_names_equal(entry.name, name)) {
      entry.value = std::move(value);
      return;
    }
  }
  values.push_back({std::string(name), std::move(value)});
}

bool RegistryKeyData::erase_value(std::string_view name) {
  auto it = std::find_if(values.begin(), values.end(), [&](const RegistryValueEntry& entry) {
    return registry_names_equal(entry.name, name);
  });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

RegistryKeyData* RegistryTree::find(std::string_view path) {
  return const_cast<RegistryKeyData*>(std::as_const(*this).find(path));
}

const RegistryKeyData* RegistryTree::find(std::string_view path) const {
  const auto found = index_.find(folded(path));
  return found == index_.end() ? nullptr : &keys_[found->second];
}

void RegistryTree::rebuild_index() {
  index_.clear();
  index_.reserve(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) index_.emplace(folded(keys_[i].path), i);
}

RegistryKeyData* RegistryTree::create(std::string_view path) {
  if (!valid_registry_path(path)) return nullptr;
  if (RegistryKeyData* existing = find(path)) return existing;
  if (path.empty()) {
    // The root's own values come first, as in an export of the whole root.
    keys_.insert(keys_.begin(), RegistryKeyData{});
    rebuild_index();
    return &keys_.front();
  }
  std::string stored;
  std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) {
    stored = path;
  } else {
    stored = create(path.substr(0, slash))->path;
    stored += '\\';
    stored += path.substr(slash + 1);
  }
  index_.emplace(folded(stored), keys_.size());
  keys_.push_back({std::move(stored), {}});
  return &keys_.back();
}

bool RegistryTree::erase(std::string_view path) {
  if (path.empty()) return false;
  const RegistryKeyData* key = find(path);
  if (key == nullptr) return false;
  std::string prefix = key->path + '\\';
  std::erase_if(keys_, [&](const RegistryKeyData& k) {
    return registry_names_equal(k.path, path) || starts_with_folded(k.path, prefix);
  });
  rebuild_index();
  return true;
}

std::vector<std::string> RegistryTree::subkeys(std::string_view path) const {
  std::string prefix;
  if (!path.empty()) {
    const RegistryKeyData* key = find(path);
    if (key == nullptr) return {};
    prefix = key->path + '\\';
  }
  std::vector<std::string> names;
  for (const auto& k : keys_) {
    if (k.path.size() <= prefix.size() || !starts_with_folded(k.path, prefix)) continue;
    std::string_view rest = std::string_view(k.path).substr(prefix.size());
    if (rest.find('\\') == std::string_view::npos) names.emplace_back(rest);
  }
  return names;
}

std::string RegistryParseError::text() const {
  return "line " + std::to_string(line) + ": " + message;
}

std::string format_registry(const RegistryTree& tree, std::string_view root_name) {
  std::size_t estimate = 16;
  for (const auto& key : tree.keys()) {
    estimate += key.path.size() + root_name.size() + 8;
    for (const auto& entry : key.values) {
      estimate +=
          entry.name.size() + entry.value.string.size() + entry.value.binary.size() * 3 + 24;
    }
  }
  std::string out;
  out.reserve(estimate);
  out += kHeader;
  out += '\n';
  for (const auto& key : tree.keys()) {
    out += "\n[";
    out += root_name;
    if (!key.path.empty()) {
      out += '\\';
      out += key.path;
    }
    out += "]\n";
    for (const auto& entry : key.values) append_value(out, entry);
  }
  return out;
}

std::optional<RegistryTree> parse_registry(std::string_view text, std::string_view root_name,
                                           RegistryParseError& error) {
  error = {};
  return Parser(text, root_name, error).run();
}

}  // namespace plat
