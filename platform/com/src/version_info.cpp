#include "plat/com/version_info.h"

#include "plat/com/guid.h"

#include <elf.h>
#include <fcntl.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "plat/file_io.h"
#include "plat/unique_fd.h"

namespace plat::com {

namespace {

// Large enough for any version block; a section claiming more is not one of ours.
constexpr std::uint64_t largest_block = std::uint64_t{64} * 1024;

// All `size` bytes at `offset`, or false (the file ends first, or a read fails).
bool read_at(int fd, void* into, std::size_t size, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  std::error_code error;
  return plat::read_at(fd, into, size, static_cast<std::int64_t>(offset), error) == size;
}

std::optional<std::vector<char>> find_section(int fd, std::string_view wanted) {
  Elf64_Ehdr header;
  if (!read_at(fd, &header, sizeof header, 0)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
    return std::nullopt;
  auto section = [&](unsigned index) -> std::optional<Elf64_Shdr> {
    Elf64_Shdr entry;
    if (!read_at(fd, &entry, sizeof entry, header.e_shoff + std::uint64_t{index} * sizeof entry))
      return std::nullopt;
    return entry;
  };
  const auto names = section(header.e_shstrndx);
  if (!names || names->sh_size > std::uint64_t{1024} * 1024) return std::nullopt;
  std::vector<char> name_table(names->sh_size + 1, '\0');
  if (!read_at(fd, name_table.data(), names->sh_size, names->sh_offset)) return std::nullopt;
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const auto entry = section(i);
    if (!entry || entry->sh_name >= names->sh_size) continue;
    if (std::string_view(name_table.data() + entry->sh_name) != wanted) continue;
    if (entry->sh_type == SHT_NOBITS || entry->sh_size > largest_block) return std::nullopt;
    std::vector<char> block(entry->sh_size);
    if (!read_at(fd, block.data(), block.size(), entry->sh_offset)) return std::nullopt;
    return block;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<char>> read_file_version_info(const std::filesystem::path& file) {
  const plat::UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  return find_section(fd.get(), version_section_name);
}

std::optional<std::string_view> version_query_value(const std::vector<char>& block,
                                                    std::string_view query) {
  std::size_t at = 0;
  // Several blocks may share the section (every object that declares one); each ends with
  // an empty path, so empty strings between entries are skipped.
  auto next = [&]() -> std::optional<std::string_view> {
    if (at >= block.size()) return std::nullopt;
    const void* end = std::memchr(block.data() + at, '\0', block.size() - at);
    if (end == nullptr) return std::nullopt;
    const std::string_view text(
        block.data() + at,
        static_cast<std::size_t>(static_cast<const char*>(end) - (block.data() + at)));
    at += text.size() + 1;
    return text;
  };
  while (const auto path = next()) {
    if (path->empty()) continue;
    const auto value = next();
    if (!value) return std::nullopt;
    if (*path == query) return value;
  }
  return std::nullopt;
}

std::optional<VersionTranslation> version_translation(const std::vector<char>& block) {
  const auto text = version_query_value(block, "\\VarFileInfo\\Translation");
  if (!text || text->size() != 8) return std::nullopt;
  const auto value = parse_hex_digits(*text);
  if (!value) return std::nullopt;
  return VersionTranslation{static_cast<std::uint16_t>(*value >> 16),
                            static_cast<std::uint16_t>(*value & 0xFFFFU)};
}

}  // namespace plat::com
