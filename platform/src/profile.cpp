#include "plat/profile.h"

#include <charconv>
#include <climits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "plat/atomic_file.h"
#include "plat/paths.h"

namespace plat {
namespace {

std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// One line of the file, split where it matters; `text` is the line without its ending.
struct Line {
  std::string_view text;
  std::string_view ending;  // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> split_lines(std::string_view data) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t lf = data.find('\n', at);
    if (lf == std::string_view::npos) {
      lines.push_back({data.substr(at), {}});
      break;
    }
    std::size_t end = lf;
    if (end > at && data[end - 1] == '\r') --end;
    lines.push_back({data.substr(at, end - at), data.substr(end, lf + 1 - end)});
    at = lf + 1;
  }
  return lines;
}

std::optional<std::string_view> section_name(std::string_view line) {
  std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> key_line(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::string> lookup(std::string_view section, std::string_view key,
                                  const std::filesystem::path& file) {
  std::error_code error;
  auto data = read_whole_file(profile_path(file), error);
  if (!data) return std::nullopt;
  bool in_section = false;
  for (const Line& line : split_lines(*data)) {
    if (auto name = section_name(line.text)) {
      // The first section of a name is the one that counts.
      if (in_section) return std::nullopt;
      in_section = same_name(*name, section);
      continue;
    }
    if (!in_section) continue;
    if (auto kv = key_line(line.text); kv && same_name(kv->key, key)) {
      return std::string(unquote(kv->value));
    }
  }
  return std::nullopt;
}

std::mutex& handler_mutex() {
  static std::mutex mutex;
  return mutex;
}

ProfileProblemHandler& problem_handler() {
  static ProfileProblemHandler handler;
  return handler;
}

void report_write_failure(const std::filesystem::path& file, const std::error_code& error) {
  ProfileProblemHandler handler;
  {
    std::lock_guard<std::mutex> guard(handler_mutex());
    handler = problem_handler();
  }
  if (!handler) return;
  ProfileNotice notice;
  notice.file = profile_path(file);
  notice.reason = error.message();
  notice.message =
      "The settings could not be saved to \"" + notice.file.string() + "\": " + notice.reason + ".";
  handler(notice);
}

bool write_string(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file, std::error_code& error);

}  // namespace

ProfileProblemHandler set_profile_problem_handler(ProfileProblemHandler handler) {
  std::lock_guard<std::mutex> guard(handler_mutex());
  return std::exchange(problem_handler(), std::move(handler));
}

bool profile_write_string(std::string_view section, std::string_view key, std::string_view value,
                          const std::filesystem::path& file, std::error_code& error) {
  if (write_string(section, key, value, file, error)) return true;
  if (error != std::errc::invalid_argument) report_write_failure(file, error);
  return false;
}

std::filesystem::path profile_path(const std::filesystem::path& file) {
  if (!file.has_parent_path()) return windows_directory() / file;
  return file;
}

std::string profile_get_string(std::string_view section, std::string_view key,
                               std::string_view default_value, const std::filesystem::path& file) {
  if (auto value = lookup(section, key, file)) return *value;
  return std::string(default_value);
}

int profile_get_int(std::string_view section, std::string_view key, int default_value,
                    const std::filesystem::path& file) {
  auto value = lookup(section, key, file);
  if (!value) return default_value;
  std::string_view s = *value;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() < '0' || s.front() > '9') return default_value;
  long long magnitude = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
  }
  long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX) return INT_MAX;
  if (result < INT_MIN) return INT_MIN;
  return static_cast<int>(result);
}

namespace {

bool write_string(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  if (value.find_first_of("\r\n") != std::string_view::npos ||
      key.find_first_of("\r\n=") != std::string_view::npos ||
      section.find_first_of("\r\n]") != std::string_view::npos || trim(key).empty()) {
    error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  const std::filesystem::path path = profile_path(file);
  if (!path.parent_path().empty() && !ensure_directory(path.parent_path(), error)) return false;

  auto lock = LockFile::acquire(path.string() + ".lock", error);
  if (!lock) return false;

  std::string data;
  if (auto existing = read_whole_file(path, error)) {
    data = std::move(*existing);
  } else if (error == std::errc::no_such_file_or_directory) {
    error.clear();
  } else {
    return false;
  }

  std::vector<Line> lines = split_lines(data);
  // New lines take the file's own line ending, so a CR LF file stays one.
  std::string_view newline = "\n";
  for (const Line& line : lines) {
    if (!line.ending.empty()) {
      newline = line.ending;
      break;
    }
  }

  std::string out;
  out.reserve(data.size() + key.size() + value.size() + section.size() + 8);
  auto emit = [&out](std::string_view text, std::string_view ending) {
    out.append(text);
    out.append(ending);
  };
  auto emit_key = [&](std::string_view spelled_key) {
    out.append(spelled_key);
    out.push_back('=');
    out.append(value);
    out.append(newline);
  };

  enum class State { Before, In, Done } state = State::Before;
  std::size_t last_key_in_section = 0;  // index in `out` just after the section's last entry
  for (const Line& line : lines) {
    if (state == State::In && section_name(line.text)) {
      // The key was not in the section: add it after the section's last entry.
      std::string entry = std::string(key) + "=" + std::string(value) + std::string(newline);
      out.insert(last_key_in_section, entry);
      state = State::Done;
    }
    if (state == State::Before) {
      if (auto name = section_name(line.text); name && same_name(*name, section)) {
        state = State::In;
        emit(line.text, line.ending.empty() ? newline : line.ending);
        last_key_in_section = out.size();
        continue;
      }
    } else if (state == State::In) {
      if (auto kv = key_line(line.text); kv && same_name(kv->key, key)) {
        emit_key(kv->key);
        state = State::Done;
        continue;
      }
      if (!trim(line.text).empty()) {
        emit(line.text, line.ending.empty() ? newline : line.ending);
        last_key_in_section = out.size();
        continue;
      }
    }
    emit(line.text, line.ending);
  }
  if (state == State::In) {
    std::string entry = std::string(key) + "=" + std::string(value) + std::string(newline);
    out.insert(last_key_in_section, entry);
  } else if (state == State::Before) {
    if (!out.empty() && out.back() != '\n') out.append(newline);
    out.push_back('[');
    out.append(section);
    out.push_back(']');
    out.append(newline);
    emit_key(key);
  }
  return replace_file_contents(path, out, error, 0644);
}

}  // namespace

}  // namespace plat
