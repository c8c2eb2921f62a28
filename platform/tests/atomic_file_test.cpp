#include "plat/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

using ReplaceFile = TempHomeTest;

TEST_F(ReplaceFile, ReplacesWholeAndKeepsPermissionBits) {
  auto target = temp.write_file("data.txt", "old contents that are longer");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::error_code error;
  ASSERT_TRUE(plat::replace_file_contents(target, "new", error)) << error.message();
  EXPECT_EQ(read_file(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Nothing but the target is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(temp.dir())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ReplaceFile, NewFileGetsTheGivenMode) {
  auto target = temp.dir() / "fresh.ini";
  std::error_code error;
  ASSERT_TRUE(plat::replace_file_contents(target, "x=1\n", error, 0644));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(ReplaceFile, FailureLeavesTargetUntouched) {
  auto target = temp.dir() / "missing-folder" / "file";
  std::error_code error;
  EXPECT_FALSE(plat::replace_file_contents(target, "x", error));
  EXPECT_TRUE(error);

  // The last step fails (a file cannot be renamed over a folder): the target stays and the
  // temporary file is removed.
  auto dir_target = temp.dir() / "is-a-dir";
  std::filesystem::create_directory(dir_target);
  std::filesystem::create_directory(dir_target / "inner");
  EXPECT_FALSE(plat::replace_file_contents(dir_target, "x", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir_target / "inner"));
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(temp.dir())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file must not be left behind";
}

TEST_F(ReplaceFile, ReadWholeFileReportsMissing) {
  std::error_code error;
  EXPECT_FALSE(plat::read_whole_file(temp.dir() / "nope", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  auto path = temp.write_file("bytes", std::string("a\0b\r\n", 5));
  auto data = plat::read_whole_file(path, error);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, std::string("a\0b\r\n", 5));
}

// A reader of a small format gives a limit: a longer file is refused without reading it
// all, from a name, a descriptor or a pipe that has no size.
TEST_F(ReplaceFile, ReadingWholeStopsPastTheLimit) {
  const auto path = temp.write_file("bytes", "0123456789");
  std::error_code error;
  EXPECT_EQ(plat::read_whole_file(path, error, 10), "0123456789");
  EXPECT_FALSE(plat::read_whole_file(path, error, 9));
  EXPECT_EQ(error, std::errc::file_too_large);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "0123456789", 10), 10);
  ::close(fds[1]);
  EXPECT_FALSE(plat::read_whole_descriptor(fds[0], error, 4));
  EXPECT_EQ(error, std::errc::file_too_large);
  ::close(fds[0]);
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "0123", 4), 4);
  ::close(fds[1]);
  EXPECT_EQ(plat::read_whole_descriptor(fds[0], error, 4), "0123");
  ::close(fds[0]);
}

// Whether another open of `path` can take the lock right now, without waiting.
bool lock_is_free(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

TEST_F(ReplaceFile, LockFileExcludesOtherProcesses) {
  auto lock_path = temp.dir() / "store.lock";
  int go[2], got[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(got), 0);
  // Fork before taking the lock: a child would otherwise inherit the locked descriptor.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    (void)!::read(go[0], &c, 1);
    // Refused while the parent holds it, then granted once the parent lets go.
    c = lock_is_free(lock_path) ? 'f' : 'b';
    (void)!::write(got[1], &c, 1);
    std::error_code e;
    auto mine = plat::LockFile::acquire(lock_path, e);
    c = mine ? 'y' : 'n';
    (void)!::write(got[1], &c, 1);
    (void)!::read(go[0], &c, 1);  // hold it until the parent has looked
    ::_exit(0);
  }
  ::close(got[1]);
  std::error_code error;
  auto lock = plat::LockFile::acquire(lock_path, error);
  ASSERT_TRUE(lock) << error.message();
  (void)!::write(go[1], "g", 1);
  char c = 0;
  ASSERT_EQ(::read(got[0], &c, 1), 1);
  EXPECT_EQ(c, 'b') << "the child could take the lock while the parent held it";
  lock.reset();
  ASSERT_EQ(::read(got[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_FALSE(lock_is_free(lock_path)) << "the parent could take the lock the child holds";
  (void)!::write(go[1], "g", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(got[0]);
  ::close(go[0]);
  ::close(go[1]);
}

TEST_F(ReplaceFile, LockFileIsNeverALink) {
  auto elsewhere = temp.dir() / "elsewhere";
  auto lock_path = temp.dir() / "store.lock";
  ASSERT_EQ(::symlink(elsewhere.c_str(), lock_path.c_str()), 0);
  std::error_code error;
  EXPECT_FALSE(plat::LockFile::acquire(lock_path, error));
  EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
  EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the lock created a file through a link";
}

}  // namespace
