#pragma once
// Text between UTF-8 and the platform code page (Windows-1252): locale separators, file
// names in reports.

#include <optional>
#include <string>
#include <string_view>

namespace tabrix {

// UTF-8 text as Windows-1252 bytes; nothing when a character has no byte there or the
// text is not UTF-8.
std::optional<std::string> CodePageFromUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8, character by character.
std::string Utf8FromCodePage(std::string_view bytes);

// A file name as the file system holds it, for a report line (UTF-8): a UTF-8 name
// character by character, '?' for a character the code page has no byte for; a name that
// is not UTF-8 shows its bytes as Windows-1252 characters, as nothing better is known
// about it.
std::string ReportFileName(std::string_view name);

}  // namespace tabrix
