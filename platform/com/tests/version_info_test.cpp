#include "plat/com/version_info.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

FILETOOLS_VERSION_BLOCK const char test_block[] =
    "\\VarFileInfo\\Translation\0"
    "040904e4\0"
    "\\StringFileInfo\\040904e4\\Comments\0"
    "read back from this test's own file\0";

}  // namespace

namespace plat::com {
namespace {

TEST(VersionInfo, ReadsTheBlockBackFromTheFile) {
  const auto block = read_file_version_info("/proc/self/exe");
  ASSERT_TRUE(block);
  EXPECT_EQ(version_query_value(*block, "\\StringFileInfo\\040904e4\\Comments"),
            "read back from this test's own file");
  const auto translation = version_translation(*block);
  ASSERT_TRUE(translation);
  EXPECT_EQ(translation->language, 0x0409);
  EXPECT_EQ(translation->code_page, 0x04e4);
  EXPECT_FALSE(version_query_value(*block, "\\StringFileInfo\\040904e4\\ProductName"));
}

TEST(VersionInfo, FilesWithoutABlockHaveNone) {
  EXPECT_FALSE(read_file_version_info("/no/such/library.so"));
  const std::string text_file = ::testing::TempDir() + "not-elf.txt";
  std::ofstream(text_file)
      << "plain text, long enough to be mistaken for a header if read carelessly";
  EXPECT_FALSE(read_file_version_info(text_file));
}

TEST(VersionInfo, AValueWithoutItsTerminatorIsNotThere) {
  const std::vector<char> cut{'k', '\0', 'v', 'a', 'l'};
  EXPECT_FALSE(version_query_value(cut, "k"));
  EXPECT_FALSE(version_translation(cut));
}

}  // namespace
}  // namespace plat::com
