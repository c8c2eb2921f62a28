#include "plat/shell/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plat/shell/shell_menu.h"

namespace plat::shell {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, QuotesGroupAndNothingElseIsSpecial) {
  struct Case {
    const char* line;
    Words words;
  };
  const std::vector<Case> cases{
      {"", {}},
      {"  a   b\tc ", {"a", "b", "c"}},
      {R"("/opt/my tools/octiva" "%1")", {"/opt/my tools/octiva", "%1"}},
      {R"(filetools-shell rundll "/a b/Joinder.dll",Uninstall)",
       {"filetools-shell", "rundll", "/a b/Joinder.dll,Uninstall"}},
      {R"("say ""hi""" x)", {"say \"hi\"", "x"}},
      {R"("" x)", {"", "x"}},
      {R"(a\b $HOME;rm `x` | y)", {"a\\b", "$HOME;rm", "`x`", "|", "y"}},
      {R"("unterminated here)", {"unterminated here"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
}

TEST(ExpandVerbCommand, PutsThePathInWholeAsOneArgument) {
  const std::string path = "/tmp/a b; rm -rf ~ $(x) %1.bin";
  EXPECT_EQ(expand_verb_command({"/opt/octiva", "%1"}, path), (Words{"/opt/octiva", path}));
  EXPECT_EQ(expand_verb_command({"x", "--file=%L", "100%%", "%2"}, "/p"),
            (Words{"x", "--file=/p", "100%", "%2"}));
}

TEST(StripMnemonics, DropsSingleMarksAndKeepsDoubled) {
  EXPECT_EQ(strip_mnemonics("Concatenate &Files..."), "Concatenate Files...");
  EXPECT_EQ(strip_mnemonics("Save && &Quit"), "Save & Quit");
  EXPECT_EQ(strip_mnemonics("&"), "");
}

}  // namespace
}  // namespace plat::shell
