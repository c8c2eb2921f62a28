#pragma once
// The two forms copied bytes take on the clipboard, free of any clipboard: the private
// block "Octiva binary data" (a 32-bit little-endian count, then the bytes) and the plain
// text block (the bytes and a zero byte; readers stop at the first zero).

#include <cstdint>
#include <string_view>
#include <vector>

namespace octiva {

inline constexpr char private_clipboard_format[] = "Octiva binary data";

std::vector<std::uint8_t> make_private_block(const std::uint8_t* bytes, std::size_t count);
std::vector<std::uint8_t> make_text_block(const std::uint8_t* bytes, std::size_t count);

// The bytes a private block carries. Nothing in it is trusted: a block shorter than its
// count header or a negative count gives nothing, a count beyond the block gives what the
// block holds.
std::string_view bytes_of_private_block(std::string_view block);
// The bytes of a text block, up to its first zero byte.
std::string_view bytes_of_text_block(std::string_view block);

}  // namespace octiva
