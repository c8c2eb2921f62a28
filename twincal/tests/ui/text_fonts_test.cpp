// The fonts of the settings file as Qt fonts: missing faces, heights far out of range,
// weights, and the dialog's choice back as a record.
#include <climits>

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

#include "twincal/ui/text_fonts.h"

namespace twincal {
namespace {

TEST(TextFonts, RecordsBecomeUsableFonts) {
  struct row {
    font_record record;
    int pixels;
    QFont::Weight weight;
    bool italic;
  };
  const std::vector<row> table = {
      {{"Terminal", 400, 0, -12, 0}, 12, QFont::Normal, false},
      {{"Terminal", 700, 1, -20, 0}, 20, QFont::Bold, true},
      {{"Terminal", 0, 0, 16, 0}, 16, QFont::Normal, false},  // positive: cell height
      {{"Terminal", 400, 0, 0, 0}, 12, QFont::Normal, false},
      // Far out of range: bounded, so no row is taller than a screen.
      {{"Terminal", 99999, 0, -2000000000, 0}, 400, QFont::Black, false},
      {{"Terminal", -5, 0, INT_MIN, 0}, 12, QFont::Normal, false},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.record.point_size);
    const QFont font = font_from_record(r.record);
    EXPECT_EQ(font.pixelSize(), r.pixels);
    EXPECT_EQ(font.weight(), r.weight);
    EXPECT_EQ(font.italic(), r.italic);
  }
}

TEST(TextFonts, AMissingFaceFallsBackToAFixedPitchFont) {
  if (QFontDatabase::hasFamily(QStringLiteral("Terminal"))) GTEST_SKIP() << "Terminal exists here";
  const QFont font = font_from_record(font_record{});
  EXPECT_NE(font.family(), QStringLiteral("Terminal"));
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
}

TEST(TextFonts, TheChosenFontIsStoredAsARecord) {
  QFont chosen = font_from_record(font_record{});
  chosen.setPixelSize(18);
  chosen.setWeight(QFont::Bold);
  chosen.setItalic(true);
  const font_record record = record_from_font(chosen, 96);
  EXPECT_EQ(record.point_size, -18);
  EXPECT_EQ(record.weight, 700);
  EXPECT_EQ(record.italic, 1);
  EXPECT_EQ(record.pitch, 1);
  EXPECT_EQ(font_from_record(record).family(), chosen.family());

  // A size in points is turned into pixels at the screen's resolution.
  QFont points = chosen;
  points.setPointSize(12);
  EXPECT_EQ(record_from_font(points, 96).point_size, -16);
}

}  // namespace
}  // namespace twincal
