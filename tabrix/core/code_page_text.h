#pragma once
// Text from the system (locale separators) in the platform code page of the reports.

#include <optional>
#include <string>
#include <string_view>

namespace tabrix {

// UTF-8 text as Windows-1252 bytes; nothing when a character has no byte there or the
// text is not UTF-8.
std::optional<std::string> CodePageFromUtf8(std::string_view text);

}  // namespace tabrix
