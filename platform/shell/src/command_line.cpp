#include "plat/shell/command_line.h"

namespace plat::shell {

std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> expand_verb_command(const std::vector<std::string>& words,
                                             const std::string& path) {
  std::vector<std::string> expanded;
  expanded.reserve(words.size());
  for (const auto& word : words) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] == '%' && i + 1 < word.size()) {
        const char next = word[i + 1];
        if (next == '1' || next == 'L' || next == 'l') {
          out += path;
          ++i;
          continue;
        }
        if (next == '%') {
          out += '%';
          ++i;
          continue;
        }
      }
      out += word[i];
    }
    expanded.push_back(std::move(out));
  }
  return expanded;
}

}  // namespace plat::shell
