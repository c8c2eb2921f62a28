// The printed results pane on an A4 portrait page: lines wider than the page go on below
// instead of being cut at its edge, and full pages are followed by new ones.
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <QPainter>

#include "tabrix/ui/results_printout.h"
#include "text_recorder.h"

namespace tabrix {
namespace {

QString WithoutSpaces(QString text) {
  text.remove(QLatin1Char(' '));
  return text;
}

struct WrapCase {
  const char* what;
  QString line;
  int fontSize;
};

class PrintedResults : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PrintedResults, WideLinesWrapInsideThePageAndKeepEveryCharacter) {
  const WrapCase c = GetParam();
  TextRecorder page;
  QPainter painter(&page);
  const QStringList lines = {QStringLiteral("Field Plot Results"), c.line, QStringLiteral("end")};
  int pages = 0;
  PaintResultPages(painter, page.page(), lines, c.fontSize, [&] { ++pages; });
  painter.end();

  const std::vector<DrawnText>& texts = page.texts();
  ASSERT_GE(texts.size(), 4u) << c.what;  // the long line takes more than one row
  QString drawn;
  std::map<double, int> rows;
  for (const DrawnText& t : texts) {
    EXPECT_GE(t.left, 0) << c.what;
    EXPECT_LE(t.right, page.page().width() + 0.5) << c.what << ": " << t.text.toStdString();
    EXPECT_LT(t.y, page.page().height()) << c.what;
    ++rows[t.y];
    drawn += t.text;
  }
  // One text to a row, no row drawn over another, and nothing lost or repeated.
  EXPECT_EQ(rows.size(), texts.size()) << c.what;
  EXPECT_EQ(WithoutSpaces(drawn), WithoutSpaces(lines.join(QString()))) << c.what;
  EXPECT_EQ(texts.back().text, QStringLiteral("end"));
  EXPECT_EQ(pages, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    A4Portrait, PrintedResults,
    ::testing::Values(
        WrapCase{"a 255-byte field value",
                 QStringLiteral("'") + QString(255, QLatin1Char('A')) +
                     QStringLiteral("' occured 3 times"),
                 8},
        WrapCase{"words at a large font",
                 QStringLiteral("Value         :           1,234.50 Occured         3 time(s) ")
                     .repeated(3),
                 18},
        WrapCase{"a record's worth of characters", QString(4000, QLatin1Char('x')), 8}));

// The page breaks and the rows of `count` lines of "line".
struct PrintedLines {
  int breaks = 0;
  int linesBeforeFirstBreak = -1;
  bool rowsInsidePage = true;
};

PrintedLines PrintLines(int count) {
  TextRecorder page;
  QPainter painter(&page);
  QStringList lines;
  for (int i = 0; i < count; ++i) lines.append(QStringLiteral("line"));
  PrintedLines result;
  PaintResultPages(painter, page.page(), lines, 8, [&] {
    if (result.breaks++ == 0) result.linesBeforeFirstBreak = static_cast<int>(page.texts().size());
  });
  painter.end();
  for (const DrawnText& t : page.texts()) result.rowsInsidePage &= t.y < page.page().height();
  return result;
}

TEST(PrintedResultsPages, AFullPageStartsANewOneButTheLastLeavesNoEmptyPage) {
  const int perPage = PrintLines(1000).linesBeforeFirstBreak;
  ASSERT_GT(perPage, 10);
  for (const auto& [count, breaks] : std::vector<std::pair<int, int>>{
           {1, 0}, {perPage, 0}, {perPage + 1, 1}, {2 * perPage, 1}, {2 * perPage + 1, 2}}) {
    const PrintedLines printed = PrintLines(count);
    EXPECT_EQ(printed.breaks, breaks) << count << " lines";
    EXPECT_TRUE(printed.rowsInsidePage) << count << " lines";
  }
}

}  // namespace
}  // namespace tabrix
