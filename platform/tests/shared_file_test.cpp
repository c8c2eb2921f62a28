#include "plat/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "open_descriptors.h"
#include "temp_home.h"

namespace {

using plat::FileAccess;
using plat::FileCreation;
using plat::FileKind;
using plat::FileShare;
using SharedFile = plat::testkit::TempHomeTest;

// Whether a second open (from this process, which flock treats like any other holder)
// succeeds while the first is held.
struct ShareCase {
  FileShare first;
  FileAccess second_access;
  FileShare second;
  bool second_opens;
};

TEST_F(SharedFile, SharingModesTable) {
  const ShareCase cases[] = {
      {FileShare::Exclusive, FileAccess::Read, FileShare::Exclusive, false},
      {FileShare::Exclusive, FileAccess::Read, FileShare::DenyWrite, false},
      {FileShare::Exclusive, FileAccess::Read, FileShare::DenyNone, true},  // advisory only
      {FileShare::DenyWrite, FileAccess::Read, FileShare::DenyWrite, true},
      {FileShare::DenyWrite, FileAccess::ReadWrite, FileShare::Exclusive, false},
      {FileShare::DenyNone, FileAccess::ReadWrite, FileShare::Exclusive, true},
  };
  auto path = temp.write_file("doc.bin", "0123456789");
  for (const auto& c : cases) {
    std::error_code error;
    auto first = plat::SharedFile::open(path, FileAccess::ReadWrite, c.first, error);
    ASSERT_TRUE(first) << error.message();
    auto second = plat::SharedFile::open(path, c.second_access, c.second, error);
    EXPECT_EQ(second.has_value(), c.second_opens)
        << static_cast<int>(c.first) << " then " << static_cast<int>(c.second);
    if (!c.second_opens) {
      EXPECT_TRUE(plat::is_sharing_violation(error)) << error.message();
    }
  }
}

TEST_F(SharedFile, SecondProcessCannotOpenAnExclusiveFile) {
  auto path = temp.write_file("doc.bin", "abc");
  std::error_code error;
  auto held = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error);
  ASSERT_TRUE(held);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::error_code e;
    auto other = plat::SharedFile::open(path, FileAccess::Read, FileShare::DenyWrite, e);
    ::_exit(!other && plat::is_sharing_violation(e) ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SharedFile, CreateAlwaysDoesNotTruncateAHeldFile) {
  auto path = temp.write_file("doc.bin", "precious");
  std::error_code error;
  auto held = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error);
  ASSERT_TRUE(held);
  auto again = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error,
                                      FileCreation::CreateAlways);
  EXPECT_FALSE(again);
  EXPECT_EQ(plat::testkit::read_file(path), "precious");
  held.reset();
  again = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error,
                                 FileCreation::CreateAlways);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(error), 0);
}

TEST_F(SharedFile, ReadWriteSeekSizeTruncate) {
  auto path = temp.write_file("doc.bin", "0123456789");
  std::error_code error;
  auto f = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->writable());
  EXPECT_EQ(f->size(error), 10);
  EXPECT_EQ(f->seek(4, SEEK_SET, error), 4);
  char buf[4];
  EXPECT_EQ(f->read(buf, 4, error), 4);
  EXPECT_EQ(std::string(buf, 4), "4567");
  EXPECT_TRUE(f->write("AB", 2, error));
  EXPECT_TRUE(f->truncate(9, error));
  EXPECT_TRUE(f->sync(error));
  EXPECT_TRUE(f->close(error));
  EXPECT_EQ(plat::testkit::read_file(path), "01234567A");
}

TEST_F(SharedFile, OpenErrors) {
  std::error_code error;
  EXPECT_FALSE(
      plat::SharedFile::open(temp.dir() / "missing", FileAccess::Read, FileShare::DenyNone, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(plat::SharedFile::open(temp.dir(), FileAccess::Read, FileShare::DenyNone, error));
  EXPECT_EQ(error, std::errc::is_a_directory);
  auto ro = temp.write_file("ro.bin", "x");
  auto f = plat::SharedFile::open(ro, FileAccess::Read, FileShare::DenyWrite, error);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->writable());
  EXPECT_FALSE(f->write("y", 1, error));
  EXPECT_EQ(error, std::errc::bad_file_descriptor);
}

// Every refused open closes what it opened, and a file moved over another closes the one
// it replaces.
TEST_F(SharedFile, RefusedOpensAndReplacedFilesLeaveNoDescriptorOpen) {
  const auto path = temp.write_file("doc.bin", "abc");
  const auto fifo = temp.dir() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::error_code error;
  auto held = plat::SharedFile::open(path, FileAccess::ReadWrite, FileShare::Exclusive, error);
  ASSERT_TRUE(held);
  struct Case {
    std::filesystem::path path;
    FileShare share;
    FileCreation creation;
    FileKind kind;
  } cases[] = {
      {temp.dir() / "missing", FileShare::DenyNone, FileCreation::OpenExisting, FileKind::Any},
      {temp.dir(), FileShare::DenyNone, FileCreation::OpenExisting, FileKind::Any},
      {path, FileShare::DenyWrite, FileCreation::OpenExisting, FileKind::Any},
      {path, FileShare::Exclusive, FileCreation::CreateAlways, FileKind::Any},
      {fifo, FileShare::DenyNone, FileCreation::OpenExisting, FileKind::RegularOnly},
  };
  const std::size_t one_open = plat::testkit::open_descriptor_count();
  for (const Case& c : cases) {
    EXPECT_FALSE(
        plat::SharedFile::open(c.path, FileAccess::Read, c.share, error, c.creation, c.kind))
        << c.path;
    EXPECT_EQ(plat::testkit::open_descriptor_count(), one_open) << c.path;
  }
  held.reset();
  auto first = plat::SharedFile::open(path, FileAccess::Read, FileShare::DenyWrite, error);
  ASSERT_TRUE(first);
  auto second = plat::SharedFile::open(path, FileAccess::Read, FileShare::DenyWrite, error);
  ASSERT_TRUE(second);
  *first = std::move(*second);
  EXPECT_EQ(plat::testkit::open_descriptor_count(), one_open);
  EXPECT_EQ(first->size(error), 3);
}

// Regular files only: a FIFO without a writer is refused at once instead of blocking the
// open, a folder and a device are refused too, each with the error that says why, and a
// regular file opens as usual, locked and blocking again.
TEST_F(SharedFile, RegularFilesOnlyRefusesSpecialFilesWithoutBlocking) {
  const auto fifo = temp.dir() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    FileAccess access;
    std::errc expected;
  } cases[] = {
      {fifo, FileAccess::Read, std::errc::invalid_argument},
      {fifo, FileAccess::ReadWrite, std::errc::invalid_argument},
      {temp.dir(), FileAccess::Read, std::errc::is_a_directory},
      {"/dev/null", FileAccess::Read, std::errc::invalid_argument},
      {temp.dir() / "missing", FileAccess::Read, std::errc::no_such_file_or_directory},
  };
  for (const Case& c : cases) {
    std::error_code error;
    EXPECT_FALSE(plat::SharedFile::open(c.path, c.access, FileShare::Exclusive, error,
                                        FileCreation::OpenExisting, FileKind::RegularOnly))
        << c.path;
    EXPECT_EQ(error, c.expected) << c.path << ": " << error.message();
  }
  std::error_code error;
  const auto data = temp.write_file("data.bin", "abc");
  auto file = plat::SharedFile::open(data, FileAccess::ReadWrite, FileShare::Exclusive, error,
                                     FileCreation::OpenExisting, FileKind::RegularOnly);
  ASSERT_TRUE(file) << error.message();
  EXPECT_EQ(::fcntl(file->fd(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_FALSE(plat::SharedFile::open(data, FileAccess::Read, FileShare::DenyWrite, error));
  EXPECT_TRUE(plat::is_sharing_violation(error)) << "the lock is held";
}

}  // namespace
