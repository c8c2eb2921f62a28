// The twincal-engine program: arguments as given, output to standard output without -o,
// messages on standard error, the result as exit status (2 for a usage error).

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
    const std::string command = std::string("'") + TWINCAL_ENGINE_PROGRAM + "' " + arguments +
                                " >'" + (temp.dir() / "stdout").string() + "' 2>'" +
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
  EXPECT_EQ(err(), "Error #2\n");

  EXPECT_EQ(run_program("--i " + a + " " + b), 2);
  EXPECT_EQ(err(), "Error #1\nError #2\n");

  EXPECT_EQ(run_program(a + " '" + (temp.dir() / "missing").string() + "'"), 2);
  EXPECT_EQ(err(), (temp.dir() / "missing").string() + ": No such file or directory\n");
}

}  // namespace
}  // namespace engine::testing
