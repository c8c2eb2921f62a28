#include "plat/shell/boot_renames.h"

#include <sys/stat.h>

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

// Entries that name folders, links and names that are not whole: the step does what each
// line says to that one name and nothing more.
TEST_F(BootRenames, NeverEmptiesAFolderNorFollowsALinkNorGuessesAFolderForANamePart) {
  const fs::path folder = temp.dir() / "folder";
  fs::create_directories(folder / "inner");
  temp.write_file("folder/inner/precious", "p");
  const fs::path empty_folder = temp.dir() / "empty folder";
  fs::create_directories(empty_folder);
  const auto linked = temp.write_file("linked", "l");
  const fs::path link = temp.dir() / "link";
  fs::create_symlink(linked, link);
  const fs::path folder_link = temp.dir() / "folder link";
  fs::create_directory_symlink(folder, folder_link);
  std::error_code error;
  ASSERT_TRUE(ensure_directory(windows_directory(), error));
  const std::string wininit = "[rename]\nNUL=" + folder.string() + "\nNUL=" + folder.string() +
                              "/\nNUL=" + empty_folder.string() + "\nNUL=" + link.string() +
                              "\nNUL=" + folder_link.string() + "\nNUL=linked\n" +
                              "elsewhere=" + linked.string() + "\n";
  temp.write_file("w", wininit);
  fs::copy_file(temp.dir() / "w", windows_directory() / "WININIT.INI");

  const auto failures = run_boot_renames();
  EXPECT_EQ(failures.size(), 5U);  // three folder lines, two names not whole
  EXPECT_EQ(read_file(folder / "inner/precious"), "p");
  EXPECT_TRUE(fs::is_directory(empty_folder));
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_link)));
  EXPECT_EQ(read_file(linked), "l");
  EXPECT_FALSE(fs::exists(windows_directory() / "WININIT.INI"));
}

TEST_F(BootRenames, ARenameFileThatIsAPipeOrHugeIsLeftAloneAtOnce) {
  const auto doomed = temp.write_file("doomed", "x");
  std::error_code error;
  ASSERT_TRUE(ensure_directory(windows_directory(), error));
  const fs::path file = windows_directory() / "WININIT.INI";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(run_boot_renames().size(), 1U);  // no writer: it must not wait for one
  EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
  fs::remove(file);
  const std::string line = "NUL=" + doomed.string() + "\n";
  std::string huge = "[rename]\n" + line;
  while (huge.size() <= (std::size_t{1} << 20)) huge += "; padding padding padding\n";
  fs::copy_file(temp.write_file("w", huge), file);
  EXPECT_EQ(run_boot_renames().size(), 1U);
  EXPECT_TRUE(fs::exists(doomed));
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace plat::shell
