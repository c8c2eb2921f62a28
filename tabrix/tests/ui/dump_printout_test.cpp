// The printed dump on an A4 portrait page: every text it draws lies inside the printable
// width, whole, however wide the dump or large the font.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "tabrix/ui/dump_painter.h"
#include "tabrix/ui/dump_printout.h"
#include "tabrix/ui/window_font.h"
#include "temp_home.h"
#include "text_recorder.h"

namespace tabrix {
namespace {

ViewerState RecordOf(int length) {
  ViewerState state;
  state.fileOpen = true;
  state.LRECL = length;
  state.BytesRead = length;
  for (int i = 0; i < length; ++i) state.RecordBuffer[static_cast<std::size_t>(i)] = 0x41 + i % 26;
  return state;
}

struct PrintCase {
  int recordLength;
  int dataWidth;
  int fontSize;
};

class PrintedDump : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintedDump, EveryColumnPrintsInsideThePage) {
  const PrintCase c = GetParam();
  const ViewerState state = RecordOf(c.recordLength);
  DisplaySettings display;
  display.DataWidth = c.dataWidth;
  display.FontSize = c.fontSize;
  TextRecorder page;
  QPainter painter(&page);
  const DumpGeometry g = PaintDumpPage(painter, page.page(), state, display);
  painter.end();

  const std::vector<DrawnText>& texts = page.texts();
  ASSERT_FALSE(texts.empty());
  for (const DrawnText& t : texts) {
    EXPECT_GE(t.left, 0) << t.text.toStdString();
    EXPECT_LE(t.right, page.page().width() + 0.5) << t.text.toStdString();
  }
  // The character heading with its closing ">", and each row's characters whole.
  const QString charHeading = QString::fromStdString(g.CharHeading());
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [&](const DrawnText& t) { return t.text == charHeading; }));
  const int rows = (c.recordLength + c.dataWidth - 1) / c.dataWidth;
  int fullRows = 0;
  for (const DrawnText& t : texts) {
    if (t.text.size() == c.dataWidth + 1 && t.text.startsWith(QLatin1Char(' ')) &&
        t.text.at(1).isLetter())
      ++fullRows;
  }
  EXPECT_EQ(fullRows, std::min(rows, c.recordLength / c.dataWidth));
}

INSTANTIATE_TEST_SUITE_P(A4Portrait, PrintedDump,
                         ::testing::Values(PrintCase{1024, 32, 8},  // the defaults
                                           PrintCase{256, 32, 8}, PrintCase{256, 32, 14},
                                           PrintCase{256, 32, 18}, PrintCase{512, 128, 8},
                                           PrintCase{64, 512, 12}));

// Code page 875: the Greek letters print as themselves, in the row and in a single cell,
// though the reports' code page has none of them.
TEST(PrintedDump, GreekLettersOfCodePage875PrintAsThemselves) {
  ViewerState state = RecordOf(8);
  const std::uint8_t greek[] = {0x41, 0x42, 0x43, 0x8A, 0x8B, 0x8C, 0x4A, 0x5A};
  std::copy(std::begin(greek), std::end(greek), state.RecordBuffer.begin());
  DisplaySettings display;
  display.DataWidth = 8;
  display.characterSet = CharacterSet::Ebcdic(875);
  TextRecorder page;
  QPainter painter(&page);
  PaintDumpPage(painter, page.page(), state, display);
  DumpPainter(painter, WindowFont(display.FontSize), state, display, 0, true).PaintByte(3, true, 1);
  painter.end();
  const QString row = QStringLiteral(" \u0391\u0392\u0393\u03B1\u03B2\u03B3[]");
  const std::vector<DrawnText>& texts = page.texts();
  EXPECT_TRUE(
      std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == row; }));
  EXPECT_EQ(texts.back().text, QStringLiteral("\u03B1"));
}

TEST(PrintedDumpOnPdf, WritesThePage) {
  plat::testkit::TempHome home;
  const ViewerState state = RecordOf(256);
  DisplaySettings display;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const std::filesystem::path pdf = home.dir() / "dump.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  PaintDumpPage(painter, QRect(QPoint(0, 0), painter.viewport().size()), state, display);
  painter.end();
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

}  // namespace
}  // namespace tabrix
