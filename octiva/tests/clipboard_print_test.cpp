// The clipboard's two blocks byte for byte, and the printed dump laid out on pages.
#include <gtest/gtest.h>

#include "octiva/core/clipboard_blocks.h"
#include "octiva/core/print_layout.h"
#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::TempHomeTest;

namespace {

std::string text(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

TEST(ClipboardBlocks, CopiedBytesInBothForms) {
  const std::uint8_t bytes[] = {0x00, 0x41, 0x42};
  const std::vector<std::uint8_t> copied = make_private_block(bytes, 3);
  EXPECT_EQ(copied, (std::vector<std::uint8_t>{0x03, 0x00, 0x00, 0x00, 0x00, 0x41, 0x42}));
  EXPECT_EQ(make_text_block(bytes, 3), (std::vector<std::uint8_t>{0x00, 0x41, 0x42, 0x00}));
  const std::string block(copied.begin(), copied.end());
  EXPECT_EQ(bytes_of_private_block(block), text({0x00, 0x41, 0x42})) << "zero bytes survive";
}

TEST(ClipboardBlocks, NothingInAPrivateBlockIsTrusted) {
  struct Case {
    std::string block;
    std::string bytes;
  } cases[] = {
      {text({}), text({})},
      {text({3, 0, 0}), text({})},                                       // shorter than its header
      {text({0, 0, 0, 0}), text({})},                                    // holds nothing
      {text({0xFF, 0xFF, 0xFF, 0xFF, 0x41}), text({})},                  // a negative count
      {text({0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x42}), text({0x41, 0x42})},  // a count past the end
      {text({1, 0, 0, 0, 0x41, 0x42}), text({0x41})},
  };
  for (const Case& c : cases) EXPECT_EQ(bytes_of_private_block(c.block), c.bytes);
  EXPECT_EQ(bytes_of_text_block(text({0x41, 0x42, 0, 0x43})), "AB");
  EXPECT_EQ(bytes_of_text_block("plain"), "plain");
}

TEST(PrintLayout, MarginsPagesAndLinesPerPage) {
  // Margins of 500 thousandths on a 600-pixel-per-inch printer: 300 pixels from the
  // paper's edges, less the unprintable edge.
  const PrinterMetrics printer{600, 600, 5100, 6600, 0, 0};
  const PrintJob job = make_print_job(0, 100, {500, 500, 500, 500}, printer, 50);
  EXPECT_EQ(job.left, 300);
  EXPECT_EQ(job.top, 300);
  EXPECT_EQ(job.right, 4800);
  EXPECT_EQ(job.bottom, 6300);
  EXPECT_EQ(job.line_count, 7);  // 6 full lines and 4 bytes
  EXPECT_EQ(job.lines_per_page, 120);
  EXPECT_EQ(job.page_count(), 1);
  const PrinterMetrics offset{600, 600, 5100, 6600, 75, 50};
  EXPECT_EQ(make_print_job(0, 100, {500, 500, 500, 500}, offset, 50).left, 225);
  // A font taller than the space, or margins that leave none, still print a line a page.
  EXPECT_EQ(make_print_job(0, 100, {1000, 6000, 1000, 6000}, printer, 50).lines_per_page, 1);
  EXPECT_EQ(make_print_job(0, 100, {0, 0, 0, 0}, printer, 100000).lines_per_page, 1);
  EXPECT_EQ(make_print_job(0, 100, {0, 0, 0, 0}, printer, 100000).page_count(), 7);
  EXPECT_EQ(mul_div(7, 5, 2), 18);
  EXPECT_EQ(mul_div(-7, 5, 2), -18);
}

class PrintPagesTest : public TempHomeTest {
 protected:
  CPieceFile& open(std::size_t size) {
    EXPECT_TRUE(file.Open(temp.write_file("data.bin", as_string(counting_bytes(size))).string(),
                          open_read));
    return file;
  }
  CPieceFile file;
};

TEST_F(PrintPagesTest, LinesOfAPage) {
  const PrinterMetrics printer{600, 600, 5100, 6600, 0, 0};
  CPieceFile& doc = open(2000);
  const std::vector<std::uint8_t> bytes = counting_bytes(2000);

  const PrintJob whole = make_print_job(0, 100, {500, 500, 500, 500}, printer, 50);
  std::vector<PrintedLine> lines = page_lines(doc, whole, 1, true, false);
  ASSERT_EQ(lines.size(), 7u) << "the job prints 100 bytes of the 2000";
  EXPECT_EQ(lines[6].text.size(), 59u + 4u);
  EXPECT_EQ(lines[6].text, print_line_text(96, bytes.data() + 96, 4, true, false));
  EXPECT_EQ(lines[6].y, 300);

  // The selection: 20 bytes from 0x35.
  const PrintJob selection = make_print_job(0x35, 20, {500, 500, 500, 500}, printer, 50);
  lines = page_lines(doc, selection, 1, true, false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text.substr(0, 8), "00000035");
  EXPECT_EQ(lines[0].text, print_line_text(0x35, bytes.data() + 0x35, 16, true, false));
  EXPECT_EQ(lines[1].text.substr(0, 8), "00000045");
  EXPECT_EQ(lines[1].text.size(), 59u + 4u);

  // Decimal addresses, 60 lines a page: page 2 starts at byte 960.
  PrintJob sixty = make_print_job(0, 2000, {0, 0, 0, 0}, {600, 600, 5100, 6600, 0, 0}, 110);
  ASSERT_EQ(sixty.lines_per_page, 60);
  EXPECT_EQ(sixty.page_count(), 3);
  lines = page_lines(doc, sixty, 2, false, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text.substr(0, 10), "00000960  ");
  EXPECT_EQ(lines[0].y, 0);
  EXPECT_EQ(lines[1].y, 110);
  EXPECT_EQ(page_lines(doc, sixty, 3, false, false).size(), 5u);  // 125 lines in all
}

TEST_F(PrintPagesTest, AnEmptyDocumentPrintsOneBlankPage) {
  CPieceFile& doc = open(0);
  const PrintJob job =
      make_print_job(0, 0, {1000, 1000, 1000, 1000}, {600, 600, 5100, 6600, 0, 0}, 50);
  EXPECT_EQ(job.page_count(), 1);
  EXPECT_TRUE(page_lines(doc, job, 1, true, false).empty());
}

TEST(PrintLayout, LineText) {
  const std::uint8_t bytes[] = {0x41, 0x00, 0x7F, 0xE9};
  EXPECT_EQ(print_line_text(0x1234, bytes, 4, true, false),
            "00001234  41 00 7F E9" + std::string(59 - 21, ' ') + "A...");
  EXPECT_EQ(print_line_text(960, bytes, 1, false, true).substr(0, 12), "00000960  41");
  EXPECT_EQ(print_line_text(0, bytes, 4, true, true).substr(59), "A.\x7F\xE9");
}

}  // namespace

}  // namespace octiva
