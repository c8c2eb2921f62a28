// The twincal-engine program: arguments as given, output to standard output without -o,
// messages on standard error after the program's name, the result as exit status (2 for
// a usage error), the usage for --help.

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_harness.h"

namespace engine::testing {
namespace {

class FrontEndTest : public EngineTest {
 protected:
  int run_program(const std::string& arguments) {
    // Run in the scratch folder; a program that hangs fails the test instead of stopping it.
    const std::string command = "cd '" + temp.dir().string() + "' && timeout 20 '" +
                                TWINCAL_ENGINE_PROGRAM + "' " + arguments + " >'" +
                                (temp.dir() / "stdout").string() + "' 2>'" +
                                (temp.dir() / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
  }
  std::string out() { return plat::testkit::read_file(temp.dir() / "stdout"); }
  std::string err() { return plat::testkit::read_file(temp.dir() / "stderr"); }
};

TEST_F(FrontEndTest, ResultsAndStreams) {
  const std::string a = "'" + file("a.txt", "a\nb\n") + "'";
  const std::string b = "'" + file("b.txt", "a\nc\n") + "'";

  EXPECT_EQ(run_program(a + " " + b), 1);
  EXPECT_EQ(out(), "2c2\n< b\n---\n> c\n");
  EXPECT_EQ(err(), "");

  EXPECT_EQ(run_program("-s " + a + " " + a), 0);
  EXPECT_EQ(out(), "Files " + file("a.txt", "a\nb\n") + " and " + file("a.txt", "a\nb\n") +
                       " are identical\n");

  EXPECT_EQ(run_program("-c " + a + " " + b), 2);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "twincal-engine: Error #2\n");

  EXPECT_EQ(run_program("--i " + a + " " + b), 2);
  EXPECT_EQ(err(), "twincal-engine: Error #1\ntwincal-engine: Error #2\n");

  EXPECT_EQ(run_program(a + " '" + (temp.dir() / "missing").string() + "'"), 2);
  EXPECT_EQ(err(), "twincal-engine: " + (temp.dir() / "missing").string() +
                       ": No such file or directory\n");
}

TEST_F(FrontEndTest, HelpPrintsTheUsage) {
  const std::string a = "'" + file("a.txt", "a\n") + "'";
  for (const std::string& arguments : {std::string("--help"), "-s --help " + a, a + " --help"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run_program(arguments), 0);
    EXPECT_EQ(out().rfind("Usage: twincal-engine [OPTION]... OLD NEW\n", 0), 0u);
    EXPECT_EQ(err(), "");
  }
  // After "--" or as an option's argument it is a file name.
  EXPECT_EQ(run_program("-- --help " + a), 2);
  EXPECT_EQ(err(), "twincal-engine: --help: No such file or directory\n");
  EXPECT_EQ(run_program("-s -o --help " + a + " " + a), 0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(plat::testkit::read_file(temp.dir() / "--help"),
            "Files " + file("a.txt", "a\n") + " and " + file("a.txt", "a\n") + " are identical\n");
}

// A FIFO (here one without a writer, which a blocking open would wait for) or a device
// as an input is refused at once; standard input still works.
TEST_F(FrontEndTest, InputsMustBeRegularFiles) {
  const std::string a = "'" + file("a.txt", "a\nb\n") + "'";
  const std::string fifo = (temp.dir() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(run_program(a + " '" + fifo + "'"), 2);
  EXPECT_EQ(err(), "twincal-engine: " + fifo + ": not a regular file\n");
  EXPECT_EQ(run_program("/dev/null " + a), 2);
  EXPECT_EQ(err(), "twincal-engine: /dev/null: not a regular file\n");
  EXPECT_EQ(run_program("- " + a + " < " + a), 0);
  EXPECT_EQ(run_program("- " + a + " < /dev/null"), 1);
  EXPECT_EQ(out(), "0a1,2\n> a\n> b\n");
}

}  // namespace
}  // namespace engine::testing
