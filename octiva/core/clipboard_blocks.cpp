#include "octiva/core/clipboard_blocks.h"

#include <algorithm>
#include <cstring>

namespace octiva {

std::vector<std::uint8_t> make_private_block(const std::uint8_t* bytes, std::size_t count) {
  std::vector<std::uint8_t> block(count + 4);
  const auto n = static_cast<std::uint32_t>(count);
  for (int i = 0; i < 4; ++i)
    block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  if (count > 0) std::memcpy(block.data() + 4, bytes, count);
  return block;
}

std::vector<std::uint8_t> make_text_block(const std::uint8_t* bytes, std::size_t count) {
  std::vector<std::uint8_t> block(count + 1, 0);
  if (count > 0) std::memcpy(block.data(), bytes, count);
  return block;
}

std::string_view bytes_of_private_block(std::string_view block) {
  if (block.size() < 4) return {};
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= std::uint32_t{static_cast<std::uint8_t>(block[static_cast<std::size_t>(i)])} << (8 * i);
  const auto count = static_cast<std::int32_t>(n);
  if (count <= 0) return {};
  return block.substr(4, std::min<std::size_t>(static_cast<std::size_t>(count), block.size() - 4));
}

std::string_view bytes_of_text_block(std::string_view block) {
  return block.substr(0, std::min(block.find('\0'), block.size()));
}

}  // namespace octiva
