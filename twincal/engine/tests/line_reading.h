#pragma once
// The text the engine compares and writes back, from a file's bytes: lines end at LF, a
// CR right before an LF belongs to the line end (written back as LF alone), and every
// other byte is text, a lone CR, 0x1A and NUL included.

#include <string>
#include <string_view>

namespace engine::testing {

inline std::string memory_form(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

}  // namespace engine::testing
