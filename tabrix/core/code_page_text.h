#pragma once
// Text from the system (locale separators, file names) in the platform code page of the
// reports.

#include <optional>
#include <string>
#include <string_view>

namespace tabrix {

// UTF-8 text as Windows-1252 bytes; nothing when a character has no byte there or the
// text is not UTF-8.
std::optional<std::string> CodePageFromUtf8(std::string_view text);

// A file name as the file system holds it, for a report line: a UTF-8 name character by
// character, '?' for a character the code page has no byte for; a name that is not UTF-8
// keeps its bytes, as nothing better is known about it.
std::string ReportFileName(std::string_view name);

}  // namespace tabrix
