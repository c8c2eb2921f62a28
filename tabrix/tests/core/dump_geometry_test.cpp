// The dump layout: derived widths, headings, row texts, cell positions and hit tests.
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tabrix/core/display_text.h"
#include "tabrix/core/dump_geometry.h"

namespace tabrix {
namespace {

struct LayoutCase {
  std::int32_t width, gap;
  std::int32_t X, E;
  std::string hexHeading, charHeading;
};

TEST(DumpGeometry, WidthsAndHeadings) {
  const LayoutCase cases[] = {
      {32, 4, 71, 112, "<" + RepeatText("-", 31) + "Hex Dump" + RepeatText("-", 30) + "> ",
       "<" + RepeatText("-", 13) + "Char" + RepeatText("-", 13) + ">"},
      {10, 4, 22, 41, "<------Hex Dump------> ", "<--Char-->"},
      {8, 4, 17, 34, "<----Hex Dump---> ", "<-Char->"},
      {8, 8, 16, 33, "<---Hex Dump---> ", "<-Char->"},
      {9, 4, 20, 38, "<-----Hex Dump-----> ", "<-Char-->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << " gap " << c.gap);
    DumpGeometry g(c.width, c.gap, 7, 13, 0);
    EXPECT_EQ(g.X(), c.X);
    EXPECT_EQ(g.E(), c.E);
    EXPECT_EQ(g.HexHeading(), c.hexHeading);
    EXPECT_EQ(g.HexHeading().size(), static_cast<std::size_t>(c.X + 1));
    EXPECT_EQ(g.CharHeading(), c.charHeading);
    EXPECT_EQ(g.CharHeading().size(), static_cast<std::size_t>(c.width));
    EXPECT_EQ(g.CharHeadingColumn(), c.X + 8);
  }
  EXPECT_EQ(DumpGeometry::OffsetHeading(0), "Offset ");
  EXPECT_EQ(DumpGeometry::OffsetHeading(1), " Byte  ");
}

// Lays out one heading and the rows of `record` as character lines, the way the window
// places the texts, so that column positions can be read off.
std::string Line(std::size_t column, const std::string& text, std::string line = {}) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
  return line;
}

TEST(DumpGeometry, WidthEightOneBasedRecordABCDEFGH) {
  const std::string record = "ABCDEFGH";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
  DumpGeometry g(8, 4, 7, 13, 8);
  std::string heading = Line(0, DumpGeometry::OffsetHeading(1));
  heading = Line(DumpGeometry::kHexHeadingColumn, g.HexHeading(), heading);
  heading = Line(static_cast<std::size_t>(g.CharHeadingColumn()), g.CharHeading(), heading);
  EXPECT_EQ(heading, " Byte  <----Hex Dump---> <-Char->");

  const DumpRowTexts row = g.Row(1, bytes, 1, 'x', CharacterSet::ASCII, false);
  std::string line = Line(0, row.offset);
  line = Line(6, " " + row.hex, line);
  line = Line(static_cast<std::size_t>(g.CharTextColumn()), " " + row.chars, line);
  EXPECT_EQ(line, "000001 41424344 45464748 ABCDEFGH");
  EXPECT_EQ(heading.find("<-Char->"), line.find('A', 20));
  EXPECT_EQ(g.R(), 1);
}

TEST(DumpGeometry, ShortLastRowKeepsItsHexWidth) {
  std::string record(70, '\x81');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
  DumpGeometry g(32, 4, 7, 13, 70);
  EXPECT_EQ(g.R(), 3);
  const DumpRowTexts third = g.Row(3, bytes, 0, 'x', CharacterSet::EBCDIC, false);
  EXPECT_EQ(third.hex.size(), 71u);
  EXPECT_EQ(third.hex.substr(0, 13), "81818181 8181");
  EXPECT_EQ(third.hex.find_first_not_of(' ', 13), std::string::npos);
  EXPECT_EQ(third.chars, "aaaaaa");
  EXPECT_EQ(third.offset, "000040");
  EXPECT_EQ(g.Row(2, bytes, 1, 'x', CharacterSet::ASCII, false).offset, "000021");
  EXPECT_EQ(g.Row(2, bytes, 1, 'd', CharacterSet::ASCII, false).offset, "000033");
}

TEST(DumpGeometry, ScreenRowShowsLowBytesThroughTheFontPaperAsDots) {
  const std::uint8_t bytes[] = {0x01, 0x41, 0x0F, 0x10};
  DumpGeometry g(8, 4, 7, 13, 4);
  EXPECT_EQ(g.Row(1, bytes, 0, 'x', CharacterSet::ASCII, false).chars, std::string("\x01"
                                                                                   "A\x0F\x10",
                                                                                   4));
  EXPECT_EQ(g.Row(1, bytes, 0, 'x', CharacterSet::ASCII, true).chars, ".A.\x10");
}

TEST(DumpGeometry, CellColumns) {
  DumpGeometry w10(10, 4, 7, 13, 10);
  EXPECT_EQ(w10.HexCellColumn(0), 7);
  EXPECT_EQ(w10.HexCellColumn(4), 16);
  EXPECT_EQ(w10.HexCellColumn(9), 27);
  EXPECT_EQ(w10.CharCellColumn(9), 39);
  EXPECT_EQ(w10.CharCellColumn(0), w10.X() + 8);
  DumpGeometry w32(32, 4, 7, 13, 32);
  EXPECT_EQ(w32.CharCellColumn(0), w32.X() + 8);
  EXPECT_EQ(w32.HexCellColumn(31), 2 * 31 + 7 + 7);
  EXPECT_EQ(w32.ByteScreenRow(0, 1), 1);
  EXPECT_EQ(w32.ByteScreenRow(64, 1), 3);
  EXPECT_EQ(w32.ByteScreenRow(0, 2), 0);
  EXPECT_EQ(w32.RowY(1, 1), 13 + kDumpTop);
}

TEST(DumpGeometry, BytesOnScreenAreThoseWhoseRowsStartOnTheSurface) {
  DumpGeometry g(32, 4, 7, 13, 32768);
  EXPECT_EQ(g.FirstByteOnScreen(1), 0);
  EXPECT_EQ(g.LastByteOnScreen(1, kDumpTop + 3 * 13), 95);      // row 3 starts on the last pixel
  EXPECT_EQ(g.LastByteOnScreen(1, kDumpTop + 3 * 13 - 1), 63);  // one pixel less: two rows
  EXPECT_EQ(g.FirstByteOnScreen(5), 128);
  EXPECT_EQ(g.LastByteOnScreen(5, 20), 127);  // nothing below the tool bar
  // Every byte in the span has a screen row from 1 that starts on the surface, and the
  // bytes just outside it do not.
  for (const std::int32_t P : {1, 2, 7}) {
    for (const int bottom : {40, 46, 200, 351}) {
      SCOPED_TRACE(::testing::Message() << "P " << P << " bottom " << bottom);
      const auto first = static_cast<std::int32_t>(g.FirstByteOnScreen(P));
      const auto last = static_cast<std::int32_t>(g.LastByteOnScreen(P, bottom));
      auto starts = [&](std::int32_t a) {
        const std::int32_t s = g.ByteScreenRow(a, P);
        return s >= 1 && s * g.H() + kDumpTop <= bottom;
      };
      if (first > 0) {
        EXPECT_FALSE(starts(first - 1));
      }
      for (std::int32_t a = first; a <= last; ++a) EXPECT_TRUE(starts(a)) << a;
      EXPECT_FALSE(starts(last + 1));
    }
  }
}

TEST(DumpGeometry, PageRows) {
  EXPECT_EQ(DumpGeometry::PageRows(300, 13), (300 - 48) / 13);
  EXPECT_EQ(DumpGeometry::PageRows(48, 13), 0);
}

struct HitCase {
  int column, screenRow;
  std::int32_t P;
  std::optional<std::int32_t> byte;
};

TEST(DumpGeometry, HitTest) {
  // Width 8, gap 4, 20 bytes read: X = 17, E = 34; hex cells at 7, 9, 11, 13, gap 15,
  // 16, 18, 20, 22; blank column 24; characters 25 to 32.
  DumpGeometry g(8, 4, 7, 13, 20);
  const HitCase cases[] = {
      {7, 1, 1, 0},   {8, 1, 1, 0},  {9, 1, 1, 1},   {14, 1, 1, 3}, {16, 1, 1, 4},  {23, 1, 1, 7},
      {25, 1, 1, 0},  {32, 1, 1, 7}, {25, 2, 1, 8},  {9, 3, 1, 17}, {6, 1, 1, {}},  {24, 1, 1, {}},
      {33, 1, 1, {}}, {7, 0, 1, {}}, {16, 3, 1, {}}, {25, 1, 2, 8}, {25, 3, 2, {}}, {0, 1, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "column " << c.column << " row " << c.screenRow << " P " << c.P);
    const int x = c.column * 7 + 3;
    const int y = kDumpTop + c.screenRow * 13 + 5;
    EXPECT_EQ(g.HitTest(x, y, c.P), c.byte);
  }
  EXPECT_EQ(g.HitTest(7 * 7, 10, 1), std::nullopt);  // inside the tool bar
}

}  // namespace
}  // namespace tabrix
