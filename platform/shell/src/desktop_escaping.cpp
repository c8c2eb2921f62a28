#include "plat/shell/desktop_escaping.h"

#include <string_view>

namespace plat::shell {

std::string desktop_exec_argument(const std::string& argument) {
  std::string escaped;
  bool needs_quotes = argument.empty();
  for (const char c : argument) {
    if (c == '%') {
      escaped += "%%";
      continue;
    }
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
      needs_quotes = true;
    if (c == '"' || c == '`' || c == '$' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return needs_quotes ? "\"" + escaped + "\"" : escaped;
}

std::string shell_word(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789/._+-,:@") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string key_file_value(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string desktop_exec_line(const std::filesystem::path& program, const std::string& rest) {
  return key_file_value(desktop_exec_argument(program.string()) + rest);
}

std::string field_code_command(const std::filesystem::path& program, const std::string& rest) {
  std::string command;
  for (const char c : shell_word(program.string())) {
    command += c;
    if (c == '%') command += '%';
  }
  return command + rest;
}

}  // namespace plat::shell
