// Operands other than two plain files: standard input, directories, unreadable input and
// storage that cannot be had.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine_harness.h"
#include "open_descriptors.h"

namespace engine::testing {
namespace {

// Puts a file on standard input for the life of the object.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(const std::string& path)
      : saved_(dup(0)), fd_(open(path.c_str(), O_RDONLY)) {
    EXPECT_GE(fd_, 0);
    dup2(fd_, 0);
  }
  ~StandardInputFrom() {
    dup2(saved_, 0);
    close(saved_);
    close(fd_);
  }

 private:
  int saved_;
  int fd_;
};

using OperandsTest = EngineTest;

TEST_F(OperandsTest, StandardInput) {
  const std::string old_path = file("old.txt", "a\r\nb\r\n");
  const std::string new_path = file("new.txt", "a\nc\n");
  {
    StandardInputFrom in(old_path);
    const EngineRun run = run_with_output(temp.dir(), {}, "-", new_path);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.output, "2c2\n< b\n---\n> c\n");
  }
  {
    // Both operands share the one handle: identical by definition.
    StandardInputFrom in(old_path);
    const EngineRun run = run_with_output(temp.dir(), {"-s"}, "-", "-");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.output, "Files Standard Input and Standard Input are identical\n");
  }
  std::filesystem::create_directory(temp.dir() / "folder");
  const EngineRun run = run_with_output(temp.dir(), {}, "-", (temp.dir() / "folder").string());
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.messages, std::vector<std::string>{"Can not compare to a directory"});
}

TEST_F(OperandsTest, TwoDirectories) {
  for (const char* side : {"left", "right"}) {
    std::filesystem::create_directories(temp.dir() / side / "sub");
    temp.write_file(std::string(side) + "/same.txt", "same\n");
    temp.write_file(std::string(side) + "/pair.txt", std::string(side) + "\n");
    temp.write_file(std::string(side) + "/only-" + side + ".txt", "x\n");
  }
  temp.write_file("left/z.txt", "a\nb\n");
  temp.write_file("right/z.txt", "a\n");
  const std::string left = (temp.dir() / "left").string();
  const std::string right = (temp.dir() / "right").string();
  const EngineRun run = run_with_output(temp.dir(), {}, left, right);
  EXPECT_EQ(run.result, 1);
  // Every pair's hunks stay in the file, in name order.
  EXPECT_EQ(run.output, "Only in " + left + ": only-left.txt\n" + "Only in " + right +
                            ": only-right.txt\n" + "1c1\n< left\n---\n> right\n" +
                            "Common subdirectories: " + left + "/sub and " + right + "/sub\n" +
                            "2d1\n< b\n");
}

TEST_F(OperandsTest, ReadErrorGivesTroubleAndNoOutputFile) {
  // Reading this file fails at once with an input/output error (nothing is mapped at 0).
  const std::string unreadable = "/proc/self/mem";
  if (!std::ifstream(unreadable)) GTEST_SKIP() << "no " << unreadable;
  const EngineRun run = run_with_output(temp.dir(), {"-s"}, unreadable, file("b", "b\n"));
  EXPECT_EQ(run.result, 2);
  EXPECT_FALSE(run.output_exists);
  EXPECT_TRUE(run.messages.empty());
}

// Whatever ends the comparison of two files (a difference, a missing or refused input on
// either side, a read error, a cancel), both inputs are closed when the call returns.
TEST_F(OperandsTest, EveryWayOutClosesTheInputs) {
  const std::string present = file("present.txt", "a\n");
  const std::string other = file("other.txt", "b\n");
  const std::string missing = (temp.dir() / "missing.txt").string();
  const std::string fifo = (temp.dir() / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> pairs[] = {
      {present, other},   {present, present}, {missing, present},
      {present, missing}, {present, fifo},    {"/proc/self/mem", present},
  };
  const std::size_t before = plat::testkit::open_descriptor_count();
  for (const bool cancelled : {false, true}) {
    std::atomic<bool> cancel{cancelled};
    set_cancel_flag(&cancel);
    for (const auto& [old_path, new_path] : pairs) {
      run_with_output(temp.dir(), {"-s"}, old_path, new_path);
      EXPECT_EQ(plat::testkit::open_descriptor_count(), before)
          << old_path << " " << new_path << (cancelled ? " cancelled" : "");
    }
    set_cancel_flag(nullptr);
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_UNDER_ASAN 1
#endif
#endif

#ifndef ENGINE_UNDER_ASAN
// Runs the engine in a child whose address space is its present size plus `room` MiB;
// returns the child's result and the messages it showed.
std::pair<int, std::string> run_with_little_storage(long room_mib,
                                                    std::vector<std::string> arguments) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    static int message_fd = pipe_fds[1];
    set_message_function([](const char* text) {
      const std::string line = std::string(text) + "\n";
      if (write(message_fd, line.data(), line.size()) < 0) _exit(100);
    });
    struct rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    std::ifstream status("/proc/self/status");
    std::string key;
    long vm_kib = 0;
    while (status >> key) {
      if (key == "VmSize:") {
        status >> vm_kib;
        break;
      }
    }
    limit.rlim_cur = static_cast<rlim_t>(vm_kib + room_mib * 1024) * 1024;
    setrlimit(RLIMIT_AS, &limit);
    arguments.insert(arguments.begin(), "diff");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    _exit(run_engine(static_cast<int>(arguments.size()), argv.data()));
  }
  close(pipe_fds[1]);
  std::string messages;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    messages.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  return {WEXITSTATUS(status), messages};
}
#endif

TEST_F(OperandsTest, MissingStorageAbandonsTheComparison) {
#ifdef ENGINE_UNDER_ASAN
  GTEST_SKIP() << "address-space limits do not mix with the address sanitizer";
#else
  // 64 MiB of text against a limit that leaves no room to read it.
  std::string big(64 << 20, 'x');
  for (std::size_t i = 63; i < big.size(); i += 64) big[i] = '\n';
  const std::string out = (temp.dir() / "out.txt").string();
  const auto [result, messages] =
      run_with_little_storage(32, {"-o", out, file("big.txt", big), file("small.txt", "x\n")});
  EXPECT_EQ(result, 2);
  EXPECT_EQ(messages, "Not enough memory\n");
  EXPECT_FALSE(std::filesystem::exists(out));
#endif
}

TEST_F(OperandsTest, MissingStorageForTheOutputAbandonsItToo) {
#ifdef ENGINE_UNDER_ASAN
  GTEST_SKIP() << "address-space limits do not mix with the address sanitizer";
#else
  // One line of 48 MiB is read, then cannot be held again for writing (with -t its
  // expanded copy): the container's failure ends the call like any other.
  const std::string line(48 << 20, 'x');
  const std::string out = (temp.dir() / "out.txt").string();
  const std::string old_path = file("long line.txt", line + "\n");
  const std::string new_path = file("small.txt", "y\n");
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"-t"}}) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-o", out, old_path, new_path});
    const auto [result, messages] = run_with_little_storage(80, arguments);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(messages, "Not enough memory\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
#endif
}

}  // namespace
}  // namespace engine::testing
