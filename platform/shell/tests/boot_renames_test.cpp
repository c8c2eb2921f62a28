#include "plat/shell/boot_renames.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "temp_home.h"

namespace plat::shell {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class BootRenames : public TempHomeTest {};

TEST_F(BootRenames, DeletesAndRenamesWhatTheRenameSectionSaysThenRemovesTheFile) {
  const auto doomed = temp.write_file("doomed", "x");
  const auto kept = temp.write_file("kept", "k");
  const auto old_name = temp.write_file("old name", "moved");
  const fs::path new_name = temp.dir() / "new name";
  std::error_code error;
  ASSERT_TRUE(ensure_directory(windows_directory(), error));
  const std::string wininit = "[other]\r\nNUL=" + kept.string() +
                              "\r\n[Rename]\r\nNUL=" + doomed.string() + "\r\n" +
                              new_name.string() + "=" + old_name.string() +
                              "\r\nNUL=" + (temp.dir() / "never there").string() + "\r\n";
  const fs::path file = windows_directory() / "WININIT.INI";
  temp.write_file("unused", "");
  fs::copy_file(temp.write_file("w", wininit), file);

  const auto failures = run_boot_renames();
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_FALSE(fs::exists(doomed));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(read_file(new_name), "moved");
  EXPECT_FALSE(fs::exists(old_name));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(run_boot_renames().empty());  // nothing left to do
}

}  // namespace
}  // namespace plat::shell
