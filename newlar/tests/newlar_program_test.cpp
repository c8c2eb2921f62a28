// The program as a user runs it: the built binary with a piped console, in a scratch
// folder of its own.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;

struct Outcome {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string console_out;
  std::string console_err;
};

// A started newlar with its standard input and output on pipes.
class Process {
 public:
  Process(const fs::path& folder, const std::vector<std::string>& args) {
    // newlar may end before it has read all it was given; that must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(in_pipe[0], 0);
      ::dup2(out_pipe[1], 1);
      ::dup2(err_pipe[1], 2);
      for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
        ::close(fd);
      }
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      std::vector<char*> argv{const_cast<char*>(NEWLAR_EXE)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(NEWLAR_EXE, argv.data());
      ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    to_child_ = in_pipe[1];
    from_child_ = out_pipe[0];
    errors_ = err_pipe[0];
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    close_input();
    for (int fd : {from_child_, errors_}) {
      if (fd >= 0) ::close(fd);
    }
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }

  void type(std::string_view text) {
    while (!text.empty()) {
      ssize_t n = ::write(to_child_, text.data(), text.size());
      if (n <= 0) return;  // the program has stopped reading
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void close_input() {
    if (to_child_ >= 0) ::close(to_child_);
    to_child_ = -1;
  }

  // What the program writes to standard output within `ms` milliseconds, up to `size`
  // bytes: a prompt must reach a pipe before the program waits for the answer.
  std::string read_some(std::size_t size, int ms) {
    std::string got;
    while (got.size() < size) {
      pollfd p{from_child_, POLLIN, 0};
      if (::poll(&p, 1, ms) <= 0) break;
      char buf[256];
      ssize_t n = ::read(from_child_, buf, std::min(sizeof buf, size - got.size()));
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }

  // Ends the input, collects both outputs and waits for the exit.
  Outcome finish() {
    close_input();
    Outcome run;
    run.console_out = drain(from_child_);
    run.console_err = drain(errors_);
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      reaped_ = true;
      if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    return run;
  }

 private:
  static std::string drain(int fd) {
    std::string all;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
    return all;
  }

  pid_t pid_ = -1;
  bool reaped_ = false;
  int to_child_ = -1;
  int from_child_ = -1;
  int errors_ = -1;
};

class NewlarProgram : public plat::testkit::TempHomeTest {
 protected:
  void SetUp() override { fs::create_directories(folder()); }

  // The folder the program runs in; the console is not a file in it.
  fs::path folder() const { return temp.dir() / "work"; }

  fs::path write(const std::string& name, std::string_view bytes) const {
    return temp.write_file("work/" + name, bytes);
  }

  Outcome run(const std::vector<std::string>& args, std::string_view typed = {}) const {
    Process process(folder(), args);
    EXPECT_TRUE(process.started());
    process.type(typed);
    Outcome result = process.finish();
    EXPECT_EQ(result.console_err, "") << "newlar talks on standard output only";
    return result;
  }

  std::set<std::string> files_in_folder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
      names.insert(fs::relative(entry.path(), folder()).string());
    }
    return names;
  }
};

constexpr std::string_view kText = "one\ntwo\r\nthree";
constexpr std::string_view kConverted = "one\r\ntwo\r\r\nthree";

TEST_F(NewlarProgram, TwoNamesOnTheCommandLineConvertWithoutPrompts) {
  write("in.txt", kText);
  write("empty.txt", "");
  struct Case {
    std::vector<std::string> args;
    std::string output;
    std::string expected;
  };
  const Case cases[] = {
      {{"in.txt", "out.txt"}, "out.txt", std::string(kConverted)},
      {{"in.txt", "extra.txt", "ignored", "also-ignored"}, "extra.txt", std::string(kConverted)},
      {{"empty.txt", "empty-out.txt"}, "empty-out.txt", ""},
  };
  for (const Case& c : cases) {
    // Anything on the console stays unread.
    Outcome r = run(c.args, "typed.txt\nnot-a-name.txt\n");
    EXPECT_EQ(r.status, 0) << c.output;
    EXPECT_EQ(r.console_out, "") << c.output;
    EXPECT_TRUE(fs::exists(folder() / c.output)) << c.output;
    EXPECT_EQ(read_file(folder() / c.output), c.expected) << c.output;
  }
  EXPECT_EQ(read_file(folder() / "in.txt"), kText);
  EXPECT_FALSE(fs::exists(folder() / "typed.txt"));
  EXPECT_FALSE(fs::exists(folder() / "not-a-name.txt"));
}

TEST_F(NewlarProgram, AsksForTheNamesThatAreNotGiven) {
  write("in.txt", kText);
  struct Case {
    std::vector<std::string> args;
    std::string typed;
    std::string prompts;
  };
  const Case cases[] = {
      {{}, "in.txt\nout.txt\n", "Enter input filename:\nEnter output filename:\n"},
      {{}, "   in.txt    out.txt", "Enter input filename:\nEnter output filename:\n"},
      {{"in.txt"}, "out.txt\n", "Enter output filename:\n"},
  };
  for (const Case& c : cases) {
    fs::remove(folder() / "out.txt");
    Outcome r = run(c.args, c.typed);
    EXPECT_EQ(r.status, 0) << c.typed;
    EXPECT_EQ(r.console_out, c.prompts) << c.typed;
    EXPECT_EQ(read_file(folder() / "out.txt"), kConverted) << c.typed;
  }
}

TEST_F(NewlarProgram, EachPromptIsShownBeforeTheAnswerIsRead) {
  write("in.txt", kText);
  Process process(folder(), {});
  ASSERT_TRUE(process.started());
  const std::string first = "Enter input filename:\n";
  const std::string second = "Enter output filename:\n";
  EXPECT_EQ(process.read_some(first.size(), 10000), first);
  process.type("in.txt\n");
  EXPECT_EQ(process.read_some(second.size(), 10000), second);
  process.type("out.txt\n");
  Outcome r = process.finish();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console_out, "");
  EXPECT_EQ(read_file(folder() / "out.txt"), kConverted);
}

TEST_F(NewlarProgram, ConsoleEndingBeforeANameCreatesNothing) {
  write("in.txt", kText);
  struct Case {
    std::vector<std::string> args;
    std::string typed;
    std::string console_out;
  };
  const Case cases[] = {
      {{}, "", "Enter input filename:\nNo input filename was entered\n"},
      {{}, " \n\t\n", "Enter input filename:\nNo input filename was entered\n"},
      {{},
       "in.txt\n",
       "Enter input filename:\nEnter output filename:\nNo output filename was entered\n"},
      {{"in.txt"}, "", "Enter output filename:\nNo output filename was entered\n"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args, c.typed);
    EXPECT_EQ(r.status, 1) << c.console_out;
    EXPECT_EQ(r.console_out, c.console_out);
    EXPECT_EQ(files_in_folder(), std::set<std::string>{"in.txt"});
  }
  EXPECT_EQ(read_file(folder() / "in.txt"), kText);
}

TEST_F(NewlarProgram, NamesOfAnyLengthAreHeldWhole) {
  // Far beyond the 59 characters an old fixed field would hold.
  const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e');
  fs::create_directories(folder() / deep);
  const std::string input = deep + "/" + std::string(200, 'i') + ".txt";
  const std::string output = deep + "/" + std::string(200, 'o') + ".txt";
  write(input, kText);
  struct Case {
    std::vector<std::string> args;
    std::string typed;
  };
  const Case cases[] = {
      {{input, output}, ""},
      {{input}, output + "\n"},
      {{}, input + "\n" + output + "\n"},
  };
  for (const Case& c : cases) {
    fs::remove(folder() / output);
    Outcome r = run(c.args, c.typed);
    EXPECT_EQ(r.status, 0) << r.console_out;
    EXPECT_EQ(read_file(folder() / output), kConverted);
  }
}

TEST_F(NewlarProgram, ReportsFilesThatCannotBeOpened) {
  write("in.txt", kText);
  struct Case {
    std::vector<std::string> args;
    std::string console_out;
  };
  const Case cases[] = {
      // The input is opened first: a missing input leaves no output behind.
      {{"missing.txt", "out.txt"}, "Unable to open input file missing.txt\n"},
      {{"in.txt", "no-such-folder/out.txt"}, "Unable to open output file no-such-folder/out.txt\n"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console_out, c.console_out);
    EXPECT_EQ(files_in_folder(), std::set<std::string>{"in.txt"});
  }
}

// Anything that is not a readable regular file is refused as the input before the output
// is touched: an existing output keeps its contents, a FIFO without a writer does not
// hang the program.
TEST_F(NewlarProgram, InputThatIsNotARegularFileLeavesTheOutputAlone) {
  fs::create_directory(folder() / "folder");
  ASSERT_EQ(::mkfifo((folder() / "fifo").c_str(), 0600), 0);
  write("out.txt", "keep me");
  for (const char* input : {"folder", "fifo", "/dev/null"}) {
    Outcome r = run({input, "out.txt"});
    EXPECT_EQ(r.status, 1) << input;
    EXPECT_EQ(r.console_out, std::string("Unable to open input file ") + input + "\n");
    EXPECT_EQ(read_file(folder() / "out.txt"), "keep me") << input;
  }
  Outcome fresh = run({"folder", "new.txt"});
  EXPECT_EQ(fresh.console_out, "Unable to open input file folder\n");
  EXPECT_FALSE(fs::exists(folder() / "new.txt"));
}

TEST_F(NewlarProgram, HelpPrintsTheUsage) {
  Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console_out.rfind("Usage: newlar [INPUT [OUTPUT]]\n", 0), 0u) << r.console_out;
  EXPECT_EQ(files_in_folder(), std::set<std::string>{});
}

TEST_F(NewlarProgram, ReadAndWriteErrorsFailTheRun) {
  write("in.txt", kText);
  // A regular file whose every read fails at offset 0 (this process's memory; permission
  // bits would not stop root); the output that was started stays.
  Outcome read_failure = run({"/proc/self/mem", "out.txt"});
  EXPECT_EQ(read_failure.status, 1);
  EXPECT_EQ(read_failure.console_out, "Unable to read input file /proc/self/mem\n");
  EXPECT_TRUE(fs::exists(folder() / "out.txt"));

  Outcome write_failure = run({"in.txt", "/dev/full"});
  EXPECT_EQ(write_failure.status, 1);
  EXPECT_EQ(write_failure.console_out, "Unable to write output file /dev/full\n");
}

TEST_F(NewlarProgram, RefusesToWriteOverItsOwnInput) {
  write("in.txt", kText);
  fs::create_hard_link(folder() / "in.txt", folder() / "hard-link.txt");
  fs::create_symlink("in.txt", folder() / "symbolic-link.txt");
  for (const std::string output : {"in.txt", "./in.txt", "hard-link.txt", "symbolic-link.txt"}) {
    Outcome r = run({"in.txt", output});
    EXPECT_EQ(r.status, 1) << output;
    EXPECT_EQ(r.console_out,
              "Unable to open output file " + output + "\nIt is the same file as the input file\n");
    EXPECT_EQ(read_file(folder() / "in.txt"), kText) << output;
  }
  // Typed at the prompt just the same.
  Outcome typed = run({"in.txt"}, "hard-link.txt\n");
  EXPECT_EQ(typed.status, 1);
  EXPECT_EQ(read_file(folder() / "in.txt"), kText);
}

// An output that exists and is not a regular file is written where it is, as Unix tools
// do: a pipe behind /dev/stdout, a FIFO, /dev/null. Each one is still what it was after.
TEST_F(NewlarProgram, OutputsThatAreNotRegularFilesAreWrittenStraight) {
  write("in.txt", kText);
  Outcome piped = run({"in.txt", "/dev/stdout"});
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.console_out, kConverted);

  EXPECT_EQ(run({"in.txt", "/dev/null"}).status, 0);
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  const fs::path fifo = folder() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read_file(fifo); });
  const Outcome through_fifo = run({"in.txt", "fifo"});
  reader.join();
  EXPECT_EQ(through_fifo.status, 0);
  EXPECT_EQ(received, kConverted);
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(files_in_folder(), (std::set<std::string>{"fifo", "in.txt"}));
}

// Standard output sent to a file is a descriptor the caller opened: /dev/stdout writes into
// that very file rather than replacing it with another.
TEST_F(NewlarProgram, StandardOutputSentToAFileIsWrittenInThatFile) {
  write("in.txt", kText);
  const fs::path out = temp.dir() / "captured";
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  struct stat before {};
  ASSERT_EQ(::fstat(fd, &before), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fd, 1);
    if (::chdir(folder().c_str()) != 0) ::_exit(126);
    ::execl(NEWLAR_EXE, NEWLAR_EXE, "in.txt", "/dev/stdout", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fd);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(out), kConverted);
  struct stat after {};
  ASSERT_EQ(::stat(out.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written";
}

TEST_F(NewlarProgram, AnExistingOutputKeepsItsModeAndAFolderIsRefused) {
  write("in.txt", kText);
  const fs::path out = write("out.txt", "older and longer contents");
  ASSERT_EQ(::chmod(out.c_str(), 0604), 0);
  EXPECT_EQ(run({"in.txt", "out.txt"}).status, 0);
  EXPECT_EQ(read_file(out), kConverted);
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  fs::create_directory(folder() / "folder");
  const Outcome refused = run({"in.txt", "folder"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.console_out, "Unable to open output file folder\n");
  EXPECT_TRUE(fs::is_directory(folder() / "folder"));
  EXPECT_EQ(files_in_folder(), (std::set<std::string>{"folder", "in.txt", "out.txt"}));
}

}  // namespace
