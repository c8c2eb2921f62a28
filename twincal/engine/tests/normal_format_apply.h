#pragma once
// Applies hunks of the normal difference format to an old text, strictly: every command
// line, marked line, separator and count must be well formed and fit the old text. Used by
// the property test and by the fuzzer to check that the engine's output means what it says.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// Lines with their line end ("\n"), the last one possibly without.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

struct AppliedHunks {
  std::string text;               // the old text with the hunks applied
  std::size_t changed_lines = 0;  // deleted plus inserted lines
};

namespace detail {

inline bool read_number(const std::string& s, std::size_t& at, std::size_t& value) {
  if (at >= s.size() || s[at] < '0' || s[at] > '9') return false;
  value = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') value = value * 10 + (s[at++] - '0');
  return true;
}

inline bool read_range(const std::string& s, std::size_t& at, std::size_t& first,
                       std::size_t& last) {
  if (!read_number(s, at, first)) return false;
  last = first;
  if (at < s.size() && s[at] == ',') {
    ++at;
    if (!read_number(s, at, last) || last <= first) return false;
  }
  return true;
}

}  // namespace detail

// `separator` is what follows the "<" and ">" markers: a blank, or a tab under -T.
// On malformed hunks: nullopt, with the reason in `error`.
inline std::optional<AppliedHunks> apply_normal_hunks(const std::string& old_text,
                                                      const std::string& hunks, char separator,
                                                      std::string& error) {
  const std::vector<std::string> old_lines = split_lines(old_text);
  const std::vector<std::string> out = split_lines(hunks);
  AppliedHunks applied;
  std::size_t copied = 0;  // old lines consumed
  std::size_t k = 0;
  auto fail = [&error](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  while (k < out.size()) {
    const std::string& command = out[k++];
    std::size_t at = 0, l1 = 0, l2 = 0, r1 = 0, r2 = 0;
    if (!detail::read_range(command, at, l1, l2) || at >= command.size()) {
      return fail("not a command line: " + command);
    }
    const char letter = command[at++];
    if ((letter != 'a' && letter != 'c' && letter != 'd') ||
        !detail::read_range(command, at, r1, r2) || command.substr(at) != "\n") {
      return fail("not a command line: " + command);
    }
    // Copy the untouched old lines before the hunk.
    const std::size_t keep = letter == 'a' ? l1 : l1 - 1;
    if (keep < copied || keep > old_lines.size()) return fail("hunk out of order: " + command);
    for (; copied < keep; ++copied) applied.text += old_lines[copied];

    // Marked lines, each possibly followed by the remark that it had no line end.
    auto marked = [&](char marker, std::vector<std::string>& texts) {
      while (k < out.size() && out[k].size() >= 2 && out[k][0] == marker &&
             out[k][1] == separator) {
        texts.push_back(out[k++].substr(2));
        if (k < out.size() && out[k] == "\\ No newline at end of file\n") {
          texts.back().pop_back();
          ++k;
        }
      }
    };
    std::vector<std::string> deleted, inserted;
    marked('<', deleted);
    if (letter == 'c') {
      if (k >= out.size() || out[k] != "---\n") return fail("no separator in: " + command);
      ++k;
    }
    marked('>', inserted);
    if (deleted.size() != (letter == 'a' ? 0 : l2 - l1 + 1) ||
        inserted.size() != (letter == 'd' ? 0 : r2 - r1 + 1)) {
      return fail("line count does not match: " + command);
    }
    for (const std::string& d : deleted) {
      if (copied >= old_lines.size() || old_lines[copied] != d) {
        return fail("deleted line does not match the old text at " + command);
      }
      ++copied;
    }
    for (const std::string& i : inserted) applied.text += i;
    applied.changed_lines += deleted.size() + inserted.size();
  }
  for (; copied < old_lines.size(); ++copied) applied.text += old_lines[copied];
  return applied;
}

}  // namespace engine::testing
