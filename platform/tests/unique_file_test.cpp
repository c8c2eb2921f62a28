#include "plat/unique_file.h"

#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

using UniqueFile = plat::testkit::TempHomeTest;

TEST_F(UniqueFile, CreatesNewPrivateFilesWithPrefixAndSuffix) {
  std::set<std::filesystem::path> seen;
  for (int i = 0; i < 50; ++i) {
    std::error_code error;
    auto made = plat::create_unique_file(temp.dir(), "oct", error);
    ASSERT_TRUE(made) << error.message();
    EXPECT_TRUE(seen.insert(made->path).second) << "name handed out twice";
    EXPECT_EQ(made->path.parent_path(), temp.dir());
    std::string name = made->path.filename().string();
    EXPECT_EQ(name.rfind("oct", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".tmp")) << name;
    struct stat st {};
    ASSERT_EQ(::fstat(made->fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    ::close(made->fd);
  }
  std::error_code error;
  auto diff = plat::create_unique_file(temp.dir(), "diff", error, ".$$$");
  ASSERT_TRUE(diff);
  EXPECT_TRUE(diff->path.filename().string().ends_with(".$$$"));
  ::close(diff->fd);
}

TEST_F(UniqueFile, NeverOpensAnExistingName) {
  // A symbolic link planted under a likely name must not be followed: O_EXCL refuses it,
  // and the function moves on to another name.
  auto target = temp.write_file("victim", "keep");
  for (int n = 1; n < 0x40; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Ulv%X.tmp", n);
    std::filesystem::create_symlink(target, temp.dir() / name);
  }
  std::error_code error;
  auto made = plat::create_unique_file(temp.dir(), "Ulv", error);
  ASSERT_TRUE(made);
  EXPECT_FALSE(std::filesystem::is_symlink(made->path));
  (void)!::write(made->fd, "x", 1);
  ::close(made->fd);
  EXPECT_EQ(plat::testkit::read_file(target), "keep");
}

TEST_F(UniqueFile, ReportsAFolderThatCannotTakeFiles) {
  std::error_code error;
  EXPECT_FALSE(plat::create_unique_file(temp.dir() / "no-such-folder", "oct", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
