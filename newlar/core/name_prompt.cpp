#include "newlar/core/name_prompt.h"

#include <cctype>

namespace newlar {

std::optional<std::string> read_word(std::FILE* in) {
  int c = std::getc(in);
  while (c != EOF && std::isspace(c)) c = std::getc(in);
  if (c == EOF) return std::nullopt;

  std::string word;
  while (c != EOF && !std::isspace(c)) {
    word.push_back(static_cast<char>(c));
    c = std::getc(in);
  }
  if (c != EOF) std::ungetc(c, in);
  return word;
}

std::optional<std::string> prompt_for_name(std::FILE* in, std::FILE* out, const char* prompt) {
  std::fputs(prompt, out);
  std::fflush(out);
  return read_word(in);
}

}  // namespace newlar
