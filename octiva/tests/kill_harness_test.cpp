// A save killed at any moment leaves the old file or the new one, exactly, and nothing
// else in the folder. A child process inserts a byte at offset 0 of a 20 MB document (so
// the save rewrites the whole file) and is killed at random points of its save.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

namespace {

class KillHarnessTest : public TempHomeTest {
 protected:
  // Starts a child that opens the document, inserts one byte at 0, tells the parent
  // through `ready` that the save begins, saves and exits.
  pid_t start_save(const std::string& path, int& ready) {
    int pipe_fds[2];
    EXPECT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe_fds[0]);
      CPieceFile file;
      if (!file.Open(path, open_read_write)) ::_exit(3);
      file.Seek(0, CFile::begin);
      file.InsertBytes(1, 0x5A);
      const char go = 'g';
      if (::write(pipe_fds[1], &go, 1) != 1) ::_exit(4);
      try {
        file.Flush();
      } catch (...) {
        ::_exit(5);
      }
      ::_exit(0);
    }
    ::close(pipe_fds[1]);
    ready = pipe_fds[0];
    return child;
  }
  static void wait_ready(int ready) {
    char go = 0;
    EXPECT_EQ(::read(ready, &go, 1), 1);
    ::close(ready);
  }
  std::size_t entries() const {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.dir() / "docs")) {
      (void)entry;
      ++n;
    }
    return n;
  }
};

TEST_F(KillHarnessTest, ASaveKilledAnywhereLeavesTheOldOrTheNewFileAndNothingElse) {
  std::filesystem::create_directory(temp.dir() / "docs");
  const std::string path =
      temp.write_file("docs/big.bin", as_string(counting_bytes(20'000'000))).string();
  std::string current = read_file(path);

  // One whole save first: how long a save takes here sets the range of kill points.
  int ready = -1;
  pid_t child = start_save(path, ready);
  wait_ready(ready);
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto save_time = std::chrono::steady_clock::now() - started;
  current.insert(current.begin(), '\x5A');
  ASSERT_EQ(read_file(path), current);

  std::mt19937 random(9);
  int killed = 0;
  int finished = 0;
  int left_until_reopened = 0;
  for (int run = 0; run < 30; ++run) {
    child = start_save(path, ready);
    wait_ready(ready);
    // A point anywhere in the save, and now and then just after it.
    const auto at = std::chrono::duration_cast<std::chrono::microseconds>(save_time) *
                    std::uniform_real_distribution<double>(0.0, 1.1)(random);
    std::this_thread::sleep_for(at);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killed;
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
      ++finished;
    }
    std::string now = read_file(path);
    const bool saved = now.size() == current.size() + 1 && now.front() == '\x5A' &&
                       std::string_view(now).substr(1) == current;
    ASSERT_TRUE(now == current || saved)
        << "run " << run << ": " << now.size() << " bytes, neither the old nor the new file";
    current = std::move(now);
    // A kill in the instant between naming the new data and renaming it over the file
    // leaves that data under a hidden name; the editor's next open of the file removes it.
    if (entries() > 1) {
      ++left_until_reopened;
      CPieceFile reopened;
      ASSERT_TRUE(reopened.Open(path, open_read_write)) << "run " << run;
    }
    EXPECT_EQ(entries(), 1u) << "run " << run << ": something was left beside the file";
  }
  // How many runs were cut short depends on the machine's speed; every one was checked.
  std::printf(
      "kill harness: %d of 30 saves killed, %d finished, %d left data under a hidden name "
      "until the file was opened again\n",
      killed, finished, left_until_reopened);
  RecordProperty("killed", killed);
}

}  // namespace

}  // namespace octiva
