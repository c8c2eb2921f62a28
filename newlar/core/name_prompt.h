#pragma once
// The console dialogue for the file names: a prompt, then one word from the console.

#include <cstdio>
#include <optional>
#include <string>

namespace newlar {

// Reads one word as "%s" would: leading white space is skipped, the word ends before the
// next white space (which stays unread). Words of any length are held whole. Empty when
// the input ends (or fails) before a word begins.
std::optional<std::string> read_word(std::FILE* in);

// Writes `prompt` to `out`, flushes it so that the user sees it before typing, and reads
// the answer with read_word.
std::optional<std::string> prompt_for_name(std::FILE* in, std::FILE* out, const char* prompt);

}  // namespace newlar
