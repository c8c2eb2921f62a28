#include "plat/open_regular.h"

#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

using plat::testkit::TempHomeTest;

using OpenRegular = TempHomeTest;

TEST_F(OpenRegular, OpensARegularFileBlocking) {
  const auto path = temp.write_file("data", "abc");
  std::error_code error;
  const int fd = plat::open_regular_file(path, O_RDONLY, error);
  ASSERT_GE(fd, 0) << error.message();
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  char buffer[4] = {};
  EXPECT_EQ(::read(fd, buffer, sizeof buffer), 3);
  ::close(fd);
}

// None of these may block or be opened, for reading or for writing.
TEST_F(OpenRegular, RefusesSpecialFilesWithoutBlocking) {
  const auto fifo = temp.dir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto dir = temp.dir() / "folder";
  std::filesystem::create_directory(dir);
  const auto socket_path = temp.dir() / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.string().size(), sizeof address.sun_path);
  socket_path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::filesystem::path path;
    int flags;
    std::errc expected;
  };
  const Case cases[] = {
      {fifo, O_RDONLY, std::errc::invalid_argument},
      {fifo, O_WRONLY, std::errc::invalid_argument},
      {dir, O_RDONLY, std::errc::is_a_directory},
      {dir, O_WRONLY, std::errc::is_a_directory},
      {socket_path, O_RDONLY, std::errc::invalid_argument},
      {"/dev/null", O_RDONLY, std::errc::invalid_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + (c.flags == O_WRONLY ? " for writing" : " for reading"));
    std::error_code error;
    EXPECT_EQ(plat::open_regular_file(c.path, c.flags, error), -1);
    EXPECT_EQ(error, c.expected) << error.message();
    EXPECT_EQ(error.message(), "not a regular file");
  }
  ::close(sock);
}

TEST_F(OpenRegular, MissingFileKeepsTheSystemsReason) {
  std::error_code error;
  EXPECT_EQ(plat::open_regular_file(temp.dir() / "none", O_RDONLY, error), -1);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
