// The small Qt helpers: code-page text, the fixed-pitch font rule and fitting a stored
// window rectangle onto the screen.
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "plat/code_page_qt.h"
#include "plat/fixed_font.h"
#include "plat/screen_fit.h"

namespace {

TEST(CodePageText, ConvertsBothWaysAndMarksWhatItCannotMap) {
  const std::string bytes = "\x80 caf\xE9 \x93quoted\x94 \x81";
  const QString text = plat::qstring_from_code_page(bytes);
  EXPECT_EQ(text, QStringLiteral(u"\u20AC caf\u00E9 \u201Cquoted\u201D \u0081"));
  bool all = true;
  EXPECT_EQ(plat::code_page_from_qstring(QStringLiteral(u"\u20AC caf\u00E9"), &all),
            "\x80 caf\xE9");
  EXPECT_TRUE(all);
  EXPECT_EQ(plat::code_page_from_qstring(QStringLiteral(u"a\u0100b\u0081"), &all), "a?b?");
  EXPECT_FALSE(all);
  // A character outside the plane is two halves, neither of which has a byte.
  EXPECT_EQ(plat::code_page_from_qstring(QStringLiteral(u"\U0001F600")), "??");
}

TEST(FixedFont, MissingFacesFallBackToThePlatformsFixedFont) {
  const QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (const QString& face :
       {QStringLiteral("Terminal"), QStringLiteral("No Such Face 1234"), QString()}) {
    if (QFontDatabase::hasFamily(face)) continue;  // a machine that has it uses it
    const QFont font = plat::fixed_font(face, 11);
    EXPECT_EQ(font.family(), fallback.family()) << face.toStdString();
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_FALSE(font.kerning());
  }
  const QFont unsized = plat::fixed_font(QStringLiteral("No Such Face 1234"), 0);
  EXPECT_EQ(unsized.pointSize(), fallback.pointSize());
}

TEST(FixedFont, AnExistingFixedFaceIsUsed) {
  QString face;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(family)) {
      face = family;
      break;
    }
  }
  if (face.isEmpty()) GTEST_SKIP() << "no installed fixed-pitch family to ask for";
  EXPECT_EQ(plat::fixed_font(face, 9).family(), face);
}

TEST(ScreenFit, FitsStoredRectanglesIntoTheAvailableArea) {
  const QRect screen(0, 24, 1920, 1056);  // below a top panel
  const QSize minimum(200, 150);
  struct Case {
    const char* what;
    long long left, top, width, height;
    QRect expected;
  };
  const Case cases[] = {
      {"fits already", 100, 100, 800, 600, {100, 100, 800, 600}},
      {"huge", 0, 0, 0x7fffffff, 0x7fffffff, {0, 24, 1920, 1056}},
      {"far right", 100000, 100, 800, 600, {1120, 100, 800, 600}},
      {"far down", 100, 0x7fffffff, 800, 600, {100, 480, 800, 600}},
      {"off to the left and above", -5000, -5000, 800, 600, {0, 24, 800, 600}},
      {"too small", 10, 30, 0, -7, {10, 30, 200, 150}},
      {"huge and far away", 100000, 100000, 0x7fffffff, 0x7fffffff, {0, 24, 1920, 1056}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::fit_to_available(c.left, c.top, c.width, c.height, minimum, screen), c.expected)
        << c.what;
  }
  EXPECT_EQ(plat::fit_to_available(QRect(2000, 30, 800, 600), minimum, screen),
            QRect(1120, 30, 800, 600));
  // A minimum larger than the screen gives way to the screen.
  EXPECT_EQ(plat::fit_to_available(QRect(0, 0, 100, 100), QSize(4000, 4000), screen), screen);
}

}  // namespace
