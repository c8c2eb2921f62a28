// Option scanning: accepted and refused options, their errors, operands and the scanner's
// rules (abbreviations, "--", permutation, POSIXLY_CORRECT).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_harness.h"

namespace engine::testing {
namespace {

class OptionsTest : public EngineTest {
 protected:
  void SetUp() override {
    old_path = file("old.txt", "a\nb\n");
    new_path = file("new.txt", "a\nB\n");
    out = temp.dir() / "out.txt";
  }
  EngineRun run(const std::vector<std::string>& arguments) { return run_args(arguments, out); }

  std::string old_path, new_path;
  std::filesystem::path out;
};

TEST_F(OptionsTest, UsageErrors) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> messages;
  } cases[] = {
      {{"-c"}, {"Error #2"}},
      {{"--unified"}, {"Error #2"}},
      {{"-u"}, {"Error #2"}},
      {{"--side-by-side"}, {"Error #2"}},
      {{"--left-column"}, {"Error #2"}},
      {{"--old-line-format=%L"}, {"Error #2"}},
      {{"-z"}, {"Error #2"}},
      {{"--no-such-option"}, {"Error #2"}},
      {{"--text=yes"}, {"Error #2"}},
      {{"-W", "0"}, {"Error #7"}},
      {{"-W", "x"}, {"Error #7"}},
      {{"--width=-5"}, {"Error #7"}},
      {{"-W", "99999999999"}, {"Error #7"}},
      {{"-3", "-4"}, {"Error #6"}},
      {{"-3a4"}, {"Error #6"}},
      {{"--ignore"}, {"Error #1\n", "Error #2"}},
      {{"--i"}, {"Error #1\n", "Error #2"}},
      {{"-I", "a\\(b"}, {}},  // the compiler's own text follows the pattern
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-o", out.string(), old_path, new_path});
    const EngineRun result = run(arguments);
    EXPECT_EQ(result.result, -1);
    EXPECT_FALSE(result.output_exists);
    if (!c.messages.empty()) {
      EXPECT_EQ(result.messages, c.messages);
    } else {
      ASSERT_EQ(result.messages.size(), 1u);
      EXPECT_EQ(result.messages[0].rfind("a\\(b: ", 0), 0u) << result.messages[0];
    }
  }
}

TEST_F(OptionsTest, OperandCount) {
  for (const auto& operands : {std::vector<std::string>{}, std::vector<std::string>{"x"},
                               std::vector<std::string>{"x", "y", "z"}}) {
    std::vector<std::string> arguments{"-o", out.string()};
    arguments.insert(arguments.end(), operands.begin(), operands.end());
    const EngineRun result = run(arguments);
    EXPECT_EQ(result.result, -1);
    EXPECT_EQ(result.messages, std::vector<std::string>{"Error #2"});
  }
}

TEST_F(OptionsTest, AcceptedSpellings) {
  const std::string expected_case_off = "2c2\n< b\n---\n> B\n";
  struct Case {
    std::vector<std::string> arguments;
    int result;
  } cases[] = {
      {{"-i"}, 0},
      {{"--ignore-case"}, 0},
      {{"--ignore-c"}, 0},       // unambiguous abbreviation
      {{"-34", "-i"}, 0},        // one run of digits
      {{"-ai", "-W", "80"}, 0},  // a cluster, then an option with its argument
      {{"-W80", "--width=80"}, 1},
      {{"--text", "--ascii"}, 1},
      {{"-s", "-H", "-b", "-w"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", out.string(), old_path, new_path});
    const EngineRun result = run(arguments);
    EXPECT_EQ(result.result, c.result);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.output, c.result == 0 ? "" : expected_case_off);
  }
}

TEST_F(OptionsTest, OptionsAfterOperandsAndDoubleHyphen) {
  // Options are moved ahead of operands ...
  EngineRun result = run({old_path, new_path, "-i", "-o", out.string()});
  EXPECT_EQ(result.result, 0);
  // ... and "--" ends them, so "-i" below is a third operand.
  result = run({"-o", out.string(), "--", old_path, new_path, "-i"});
  EXPECT_EQ(result.result, -1);
  result = run({"-o", out.string(), "--", old_path, new_path});
  EXPECT_EQ(result.result, 1);
}

TEST_F(OptionsTest, PosixlyCorrectEndsOptionsAtTheFirstOperand) {
  setenv("POSIXLY_CORRECT", "1", 1);
  const EngineRun result = run({"-o", out.string(), old_path, new_path, "-i"});
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(result.result, -1);
  EXPECT_EQ(result.messages, std::vector<std::string>{"Error #2"});
}

TEST_F(OptionsTest, LongOutputNamesAreKeptWhole) {
  for (std::size_t length : {83u, 84u, 250u}) {
    const std::string name = std::string(length - 4, 'n') + ".txt";
    const std::filesystem::path long_out = temp.dir() / name;
    ASSERT_EQ(name.size(), length);
    const EngineRun result = run_args({"-o", long_out.string(), old_path, new_path}, long_out);
    EXPECT_EQ(result.result, 1);
    EXPECT_EQ(result.output, "2c2\n< b\n---\n> B\n");
  }
}

TEST_F(OptionsTest, OutputFileOptionSpellings) {
  EngineRun result = run({"--output-file=" + out.string(), old_path, new_path});
  EXPECT_EQ(result.output, "2c2\n< b\n---\n> B\n");
  result = run({"--output", out.string(), "-s", old_path, old_path});
  EXPECT_EQ(result.output, "Files " + old_path + " and " + old_path + " are identical\n");
}

}  // namespace
}  // namespace engine::testing
