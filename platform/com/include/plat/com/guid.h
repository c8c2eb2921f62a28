#pragma once
// Class and interface identifiers: the 16-byte GUID in its registry spelling
// "{B2D4ADE0-0C85-11cf-872F-444553540000}" (hex digits of either case).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::com {

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  friend bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// Accepts exactly the braced form; nullopt for anything else.
std::optional<GUID> parse_guid(std::string_view text);
// The braced form with upper-case digits, as the registry tools write it.
std::string format_guid(const GUID& guid);

// Hex digits of either case, at most 16 of them; nullopt for anything else or none.
std::optional<std::uint64_t> parse_hex_digits(std::string_view digits);

// The interfaces the suite uses, with their published identifiers.
constexpr GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IContextMenu{0x000214E4, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IShellExtInit{0x000214E8, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

}  // namespace plat::com
