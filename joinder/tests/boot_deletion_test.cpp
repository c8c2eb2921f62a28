#include "joinder/core/boot_deletion.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "plat/paths.h"
#include "temp_home.h"

namespace joinder {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class BootDeletionTest : public TempHomeTest {};

TEST_F(BootDeletionTest, WritesExactlyTheRenameSectionWithTwoDeletions) {
  BootDeletion deletion;
  std::error_code error;
  ASSERT_TRUE(write_boot_deletion(deletion, error)) << error.message();
  const std::string folder = (plat::system_directory() / "ShellExt").string();
  EXPECT_EQ(deletion.file, plat::windows_directory() / "WININIT.INI");
  EXPECT_EQ(read_file(deletion.file),
            "[rename]\r\nNUL=" + folder + "/Joinder.dll\r\nNUL=" + folder + "/Joinder.inf\r\n");
  EXPECT_EQ(
      deletion.message,
      "The following files will be deleted the next time you reboot:\n\nJoinder.dll\nJoinder.inf");
}

TEST_F(BootDeletionTest, NeverWritesOverAnExistingFile) {
  std::error_code error;
  ASSERT_TRUE(plat::ensure_directory(plat::windows_directory(), error));
  const auto file = plat::windows_directory() / "WININIT.INI";
  {
    BootDeletion first;
    ASSERT_TRUE(write_boot_deletion(first, error));
  }
  fs::resize_file(file, 3);
  BootDeletion second;
  EXPECT_FALSE(write_boot_deletion(second, error));
  EXPECT_EQ(read_file(file), "[re");
}

TEST_F(BootDeletionTest, AFailedWriteRemovesThePartialFile) {
  // In a child whose files may not grow past 4 bytes, the write fails part way.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    BootDeletion deletion;
    std::error_code error;
    _exit(write_boot_deletion(deletion, error) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
  EXPECT_FALSE(fs::exists(plat::windows_directory() / "WININIT.INI"));
}

}  // namespace
}  // namespace joinder
