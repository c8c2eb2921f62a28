#pragma once
// The platform code page, Windows-1252, in both directions. Registry strings, the tools'
// character panes and their dumps hold bytes of it.

#include <optional>

namespace plat {

// The character of a byte. The five bytes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) come back as the control characters of the same number, as the
// platform's own conversion does; code_page_assigns() tells them apart for a display that
// draws them differently.
char32_t code_page_to_unicode(unsigned char byte);

// False for the five unassigned bytes only.
bool code_page_assigns(unsigned char byte);

// The byte of a character, or nullopt when the code page has none for it (which includes
// the control characters U+0080 to U+009F).
std::optional<unsigned char> unicode_to_code_page(char32_t c);

}  // namespace plat
