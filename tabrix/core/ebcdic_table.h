#pragma once
// The EBCDIC display table: for each byte the Windows-1252 character shown for it. Bytes
// without a printable meaning show as ".".

#include <array>
#include <cstdint>

namespace tabrix {

using EbcdicTable = std::array<char, 256>;

EbcdicTable BuildEbcdicTable();

// The table built once for the whole program.
const EbcdicTable& TheEbcdicTable();

}  // namespace tabrix
