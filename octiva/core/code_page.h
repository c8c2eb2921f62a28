#pragma once
// Bytes and characters of the platform code page (Windows-1252), both ways, for the
// character pane, the Find dialog's text and the clipboard's plain text.

#include <cstdint>
#include <optional>

namespace octiva {

// The character of a byte; nullopt for the five bytes the code page leaves undefined.
std::optional<char32_t> byte_character(std::uint8_t byte);
// The character shown for a byte: its own, or a dot for an undefined one.
inline char32_t byte_to_character(std::uint8_t byte) {
  return byte_character(byte).value_or(U'.');
}
// The byte of a character, or nullopt when the code page cannot hold it.
std::optional<std::uint8_t> character_to_byte(char32_t c);

}  // namespace octiva
