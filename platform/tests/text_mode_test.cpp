#include "plat/text_mode.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

using namespace std::string_literals;

struct ReadCase {
  std::string disk;
  std::string crlf_to_lf;
  std::string drop_cr;
};

TEST(TextMode, ReadingTable) {
  const ReadCase cases[] = {
      {"", "", ""},
      {"a\r\nb\r\n", "a\nb\n", "a\nb\n"},
      {"a\nb", "a\nb", "a\nb"},
      {"lone\rcr\r", "lone\rcr\r", "lonecr"},
      {"a\r\r\nb", "a\r\nb", "a\nb"},  // only the CR right before the LF goes
      {"ab\x1A"
       "cd\r\n",
       "ab", "ab"},  // Ctrl-Z ends the text
      {"\x1A", "", ""},
      {"x\r\x1A\n", "x\r", "x"},  // CR before Ctrl-Z is not before an LF
      {"n\0ul\r\n"s, "n\0ul\n"s, "n\0ul\n"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::text_crlf_to_lf(c.disk), c.crlf_to_lf) << testing::PrintToString(c.disk);
    EXPECT_EQ(plat::text_drop_cr(c.disk), c.drop_cr) << testing::PrintToString(c.disk);
  }
}

TEST(TextMode, CrLfToLfOverLongRunsMatchesByteRule) {
  // Many CRs at varied distances exercise the run-copying path.
  std::string disk;
  for (int i = 0; i < 5000; ++i) {
    disk += std::string(static_cast<size_t>(i % 7), 'x');
    disk += (i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? "\r" : "\n";
  }
  std::string expected;
  for (size_t i = 0; i < disk.size(); ++i) {
    if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
    expected += disk[i];
  }
  EXPECT_EQ(plat::text_crlf_to_lf(disk), expected);
}

TEST(TextMode, WritingTurnsLfIntoCrLf) {
  EXPECT_EQ(plat::text_lf_to_crlf(""), "");
  EXPECT_EQ(plat::text_lf_to_crlf("a\nb"), "a\r\nb");
  EXPECT_EQ(plat::text_lf_to_crlf("\n\n"), "\r\n\r\n");
  EXPECT_EQ(plat::text_lf_to_crlf("a\r\n"), "a\r\r\n");  // an LF gets its CR whatever precedes
}

using TextFiles = plat::testkit::TempHomeTest;

TEST_F(TextFiles, ReadTextFileAndWriterRoundTrip) {
  auto path = temp.dir() / "out.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  {
    plat::TextWriter writer(f);
    for (int i = 0; i < 20000; ++i) writer.write("line\n");  // crosses the buffer size
    writer.write("no end");
    std::error_code error;
    EXPECT_TRUE(writer.flush(error));
  }
  std::fclose(f);
  std::string disk = plat::testkit::read_file(path);
  EXPECT_EQ(disk.size(), 20000u * 6 + 6);
  std::error_code error;
  auto text = plat::read_text_file(path, plat::TextReading::CrLfToLf, error);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 20000u * 5 + 6);
  EXPECT_FALSE(plat::read_text_file(temp.dir() / "missing", plat::TextReading::DropCr, error));
}

TEST(TextWriterErrors, FullDiskIsReported) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  plat::TextWriter writer(full);
  writer.write(std::string(200000, 'x') + "\n");
  std::error_code error;
  EXPECT_FALSE(writer.flush(error));
  EXPECT_EQ(error, std::errc::no_space_on_device);
  std::fclose(full);
}

}  // namespace
