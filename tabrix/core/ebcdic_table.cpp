#include "tabrix/core/ebcdic_table.h"

#include <cstddef>
#include <string_view>

namespace tabrix {
namespace {

// Puts `chars` into the table from `first` on, one byte after the other.
void Put(EbcdicTable& table, std::size_t first, std::string_view chars) {
  for (std::size_t i = 0; i < chars.size(); ++i) table[first + i] = chars[i];
}

}  // namespace

EbcdicTable BuildEbcdicTable() {
  EbcdicTable table;
  table.fill('.');
  table[0x40] = ' ';
  Put(table, 0x4A, "\xA2.<(+|&");   // 0xA2 is the cent sign in Windows-1252
  Put(table, 0x5A, "!$*);\xAC-/");  // 0xAC is the not sign
  Put(table, 0x6A, "|,%_>?");
  Put(table, 0x79, "`:#@'=\"");
  Put(table, 0x81, "abcdefghi");
  Put(table, 0x91, "jklmnopqr");
  Put(table, 0xA1, "~stuvwxyz");
  table[0xAD] = '\xDD';  // Y acute
  Put(table, 0xBA, "[]");
  Put(table, 0xC0, "{ABCDEFGHI");
  Put(table, 0xD0, "}JKLMNOPQR");
  table[0xE0] = '\\';
  Put(table, 0xE2, "STUVWXYZ");
  Put(table, 0xF0, "0123456789");
  return table;
}

const EbcdicTable& TheEbcdicTable() {
  static const EbcdicTable table = BuildEbcdicTable();
  return table;
}

}  // namespace tabrix
