#include <algorithm>

#include <gtest/gtest.h>

#include "octiva/core/row_text.h"

namespace octiva {

namespace {

std::string row(std::int32_t offset, std::vector<std::uint8_t> bytes, int per_row, bool hex = true,
                bool upper = false) {
  return format_row(offset, bytes.data(), static_cast<int>(bytes.size()), per_row, hex, upper);
}

TEST(OctivaRowText, RowsOfAddressHexAndCharacters) {
  struct Case {
    std::string text;
    std::string expect;
  } cases[] = {
      {row(0x10, {0x41, 0x00, 0x7F, 0xFF}, 4), "00000010  41 00 7F FF  A..."},
      {row(0x10, {0x41, 0x00, 0x7F, 0xE9}, 4, true, true), "00000010  41 00 7F E9  A.\x7F\xE9"},
      {row(255, {0x20}, 4, false),
       "00000255  20" + std::string(15, ' ')},  // decimal, short last row
      {row(0xABCDEF0, {0x61, 0x62}, 2), "0ABCDEF0  61 62  ab"},
      {row(0, {}, 2), "00000000" + std::string(11, ' ')},  // empty data: address 0
      {row(32, {}, 2), std::string(19, ' ')},              // below the data: blank
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expect);
  EXPECT_EQ(row(0, {1, 2, 3}, 16).size(), 4u * 16 + 11);
}

TEST(OctivaRowText, DisplayCharacters) {
  EXPECT_EQ(display_char(0x1F, true), '.');
  EXPECT_EQ(display_char(0x20, false), ' ');
  EXPECT_EQ(display_char(0x7E, false), '~');
  EXPECT_EQ(display_char(0x7F, false), '.');
  EXPECT_EQ(display_char(0x7F, true), '\x7F');
  EXPECT_EQ(display_char(0xFF, false), '.');
  EXPECT_EQ(pane_character(0x80), U'\u20AC');
  EXPECT_EQ(pane_character(0x81), U'.');
  EXPECT_EQ(pane_character(0xE9), U'\u00E9');
}

TEST(OctivaRowText, SelectionPartsOfARow) {
  struct Case {
    std::int32_t lo, hi, row;
    RowHighlight expect;
  } cases[] = {
      {2, 5, 0, {16, 8, 59 + 2, 3}},  // bytes 2..4: "xx xx xx", not the space after
      {0, 16, 0, {10, 47, 59, 16}},   // ends at the row's last byte
      {0, 40, 16, {10, 47, 59, 16}},  // a middle row of a longer selection
      {20, 40, 32, {10, 23, 59, 8}},  // the row where it ends
      {5, 5, 0, {0, 0, 0, 0}},        // no selection
      {40, 50, 0, {0, 0, 0, 0}},      // below this row
      {0, 10, 16, {0, 0, 0, 0}},      // above this row
  };
  for (const Case& c : cases) {
    const RowHighlight h = selection_in_row(c.lo, c.hi, c.row, 16);
    EXPECT_EQ(h.hex_count, c.expect.hex_count) << c.lo << ".." << c.hi << " row " << c.row;
    if (c.expect.hex_count == 0) continue;
    EXPECT_EQ(h.hex_column, c.expect.hex_column);
    EXPECT_EQ(h.char_column, c.expect.char_column);
    EXPECT_EQ(h.char_count, c.expect.char_count);
  }
}

TEST(OctivaRowText, StatusPanes) {
  EXPECT_EQ(offset_pane_text(255), "Ofs 255  0xFF");
  EXPECT_EQ(offset_pane_text(0), "Ofs 0  0x0");
  EXPECT_EQ(selection_pane_text(16), "Sel 16  0x10");
  EXPECT_EQ(selection_pane_text(0), "");
}

}  // namespace

}  // namespace octiva

namespace octiva {
namespace {

// A window onto part of a row shows exactly those columns of the whole row.
TEST(RowText, ColumnsOfARowAreThatPartOfTheWholeRow) {
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37);
  for (int per_row : {1, 16, 300}) {
    for (int n : {0, 1, per_row}) {
      const std::string whole = format_row(0x40, bytes.data(), n, per_row, true, true);
      const int width = static_cast<int>(whole.size());
      for (auto [first, end] : {std::pair{0, width},
                                {0, 5},
                                {3, 12},
                                {10, 11},
                                {11, 40},
                                {width - 7, width},
                                {width / 2, width + 50},
                                {-5, 9},
                                {9, 4}}) {
        const std::string part =
            format_row_columns(0x40, bytes.data(), n, per_row, true, true, first, end);
        const int from = std::clamp(first, 0, width);
        const int to = std::clamp(end, from, width);
        EXPECT_EQ(part,
                  whole.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)))
            << per_row << " " << n << " [" << first << ", " << end << ")";
      }
    }
  }
}

}  // namespace
}  // namespace octiva
