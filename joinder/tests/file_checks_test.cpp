#include "joinder/core/file_checks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "temp_home.h"
#include "without_root.h"

namespace joinder {
namespace {

using plat::testkit::TempHomeTest;

class FileChecks : public TempHomeTest {};

TEST_F(FileChecks, OnlyAnExistingRegularFileNobodyHoldsCanBeOpened) {
  const auto plain = temp.write_file("plain", "x");
  EXPECT_TRUE(can_open_for_writing(plain));
  EXPECT_TRUE(can_open_for_reading(plain));
  EXPECT_FALSE(exists_but_not_regular(plain));

  const auto missing = temp.dir() / "missing";
  EXPECT_FALSE(can_open_for_writing(missing));
  EXPECT_FALSE(can_open_for_reading(missing));
  EXPECT_FALSE(exists_but_not_regular(missing));

  // A FIFO without a reader would block an ordinary open for writing for ever.
  const auto fifo = temp.dir() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(can_open_for_writing(fifo));
  EXPECT_FALSE(can_open_for_reading(fifo));
  EXPECT_TRUE(exists_but_not_regular(fifo));
  EXPECT_FALSE(can_open_for_writing(temp.dir()));
  EXPECT_TRUE(exists_but_not_regular(temp.dir()));
}

TEST_F(FileChecks, AFileHeldExclusivelyElsewhereOpensForNeither) {
  const auto held = temp.write_file("held", "x");
  const int fd = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_FALSE(can_open_for_writing(held));
  EXPECT_FALSE(can_open_for_reading(held));
  flock(fd, LOCK_UN);
  ASSERT_EQ(flock(fd, LOCK_SH), 0);
  EXPECT_FALSE(can_open_for_writing(held));
  EXPECT_TRUE(can_open_for_reading(held));
  close(fd);
}

TEST_F(FileChecks, AReadOnlyFileOpensOnlyForReading) {
  const auto read_only = temp.write_file("ro", "x");
  chmod(read_only.c_str(), 0444);
  chmod(temp.dir().c_str(), 0755);  // others may look in, never write
  const auto checks = plat::testkit::run_without_root([&] {
    return (can_open_for_writing(read_only) ? 1 : 0) | (can_open_for_reading(read_only) ? 0 : 2);
  });
  ASSERT_TRUE(checks) << "cannot run as a user that permission bits apply to";
  EXPECT_EQ(*checks & 1, 0) << "a read-only file opens for writing";
  EXPECT_EQ(*checks & 2, 0) << "a read-only file does not open for reading";
}

}  // namespace
}  // namespace joinder
