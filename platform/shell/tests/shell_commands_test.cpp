#include "plat/shell/shell_commands.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace plat::shell {
namespace {

using plat::testkit::TempHomeTest;

class ShellCommands : public TempHomeTest {};

TEST_F(ShellCommands, MistakesAreToldOnTheErrorStreamWithTheirStatus) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* said;
  };
  const std::vector<Case> cases{
      {{}, 2, "usage:"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"setup"}, 2, "usage: filetools-shell setup"},
      {{"setup", "/no/such.inf"}, 1, "/no/such.inf"},
      {{"rundll"}, 2, "usage: filetools-shell rundll"},
      {{"rundll", "Joinder.dll"}, 2, "expected LIBRARY,ENTRY"},
      {{"rundll", "/no/such/lib.so,Entry"}, 1, "/no/such/lib.so"},
      {{"remove", "Nothing"}, 1, "no removable program"},
      {{"menu", "--list"}, 2, "no paths"},
      {{"integrate", "--sideways"}, 2, "usage: filetools-shell integrate"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_shell(c.arguments, out, err), c.status) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_shell({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("menu [--list | --choose LABEL] PATH..."), std::string::npos);
  EXPECT_EQ(run_shell({"programs"}, out, err), 0);  // nothing installed: an empty list
  EXPECT_EQ(run_shell({"boot"}, out, err), 0);      // nothing left for the start
}

TEST(NeedsWindows, OnlyCommandsThatMayShowWindows) {
  EXPECT_TRUE(needs_windows({"menu", "a", "b"}));
  EXPECT_FALSE(needs_windows({"menu", "--list", "a"}));
  EXPECT_TRUE(needs_windows({"rundll", "x,y"}));
  EXPECT_TRUE(needs_windows({"remove", "x"}));
  for (const char* command : {"setup", "boot", "programs", "integrate"})
    EXPECT_FALSE(needs_windows({command})) << command;
  EXPECT_FALSE(needs_windows({}));
}

}  // namespace
}  // namespace plat::shell
