// When two lines count as equal under -i, -b and -w, and how -B and -I hide hunks.

#include <gtest/gtest.h>

#include <string>

#include "engine_harness.h"

namespace engine::testing {
namespace {

using EqualityTest = EngineTest;

struct EqualityCase {
  const char* option;
  const char* a;
  const char* b;
  bool equal;
};

TEST_F(EqualityTest, LineEqualityTable) {
  const EqualityCase cases[] = {
      {"", "a b", "a b", true},
      {"", "a b", "a  b", false},
      {"-w", "ab", "a b", true},
      {"-w", "ab", "a\tb\r", true},
      {"-w", "ab",
       " \x0b\x0c\x08"
       "a\xa0"
       "b ",
       true},
      {"-w", "ab", "a-b", false},
      {"-w", "ab", "AB", false},
      {"-b", "a  b", "a b", true},
      {"-b", "a b ", "a b", true},
      {"-b", "a\t b", "a b", true},
      {"-b", "a b", "ab", false},
      {"-b", " a", "a", false},
      {"-b", "a\r b", "a b", false},  // CR is no blank for -b
      {"-i", "Hello", "hELLO", true},
      {"-i", "Hello", "Hell0", false},
      {"-i", "\xc4", "\xe4", false},  // ASCII letters only
      {"-i", "a b", "A  B", false},
  };
  for (const EqualityCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " [" + c.a + "] [" + c.b + "]");
    std::vector<std::string> options;
    if (*c.option != '\0') options.push_back(c.option);
    // Surrounding lines keep the compared line in the middle of both files.
    const std::string old_text = std::string("x\n") + c.a + "\ny\n";
    const std::string new_text = std::string("x\n") + c.b + "\ny\n";
    const EngineRun run = compare(old_text, new_text, options);
    EXPECT_EQ(run.result, c.equal ? 0 : 1);
    EXPECT_EQ(run.output.empty(), c.equal);
  }
}

TEST_F(EqualityTest, CombinedOptions) {
  EXPECT_EQ(compare("x\nA  B\n", "x\na b\n", {"-i", "-b"}).result, 0);
  EXPECT_EQ(compare("x\nA B\n", "x\nab\n", {"-iw"}).result, 0);
}

TEST_F(EqualityTest, MissingFinalLineEndUnderWhiteSpaceOptions) {
  EXPECT_EQ(compare("a\nc", "a\nc\n").result, 1);
  EXPECT_EQ(compare("a\nc", "a\nc\n", {"-w"}).result, 0);
  EXPECT_EQ(compare("a\nc", "a\nc\n", {"-b"}).result, 0);
}

TEST_F(EqualityTest, EqualLinesFindEachOtherAcrossChanges) {
  // The equal-but-different lines still serve as anchors of the edit script.
  const EngineRun run = compare("a\nB  C\nd\ne\n", "a\nb c\nx\ne\n", {"-i", "-b"});
  EXPECT_EQ(run.output, "3c3\n< d\n---\n> x\n");
}

TEST_F(EqualityTest, IgnoreBlankLinesHidesBlankHunks) {
  EngineRun run = compare("a\n\nb\n", "a\nb\n", {"-B"});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output, "");
  // A hunk with any other line is reported whole.
  run = compare("a\n\nb\n", "a\nc\n", {"-B"});
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.output, "2,3c2\n< \n< b\n---\n> c\n");
  // Only the blank hunk of two is hidden.
  run = compare("a\nb\n\nc\n", "a\nx\nb\nc\n", {"-B"});
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.output, "1a2\n> x\n");
}

TEST_F(EqualityTest, IgnoreMatchingLinesHidesMatchingHunks) {
  EngineRun run = compare("a\n# one\nb\n", "a\n# two\nb\n", {"-I", "^#"});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output, "");
  run = compare("a\n# one\nb\n", "a\n# two\nb\n", {"--ignore-matching-lines=one"});
  EXPECT_EQ(run.result, 1);  // "# two" does not match
  run = compare("a\n# one\nb\n", "a\n# two\nb\n", {"-I", "one", "-I", "two"});
  EXPECT_EQ(run.result, 0);
  // Basic regular expressions: "+" is an ordinary character.
  run = compare("a\nx+\n", "a\n", {"-I", "x+"});
  EXPECT_EQ(run.result, 0);
  run = compare("a\nxx\n", "a\n", {"-I", "^x+$"});
  EXPECT_EQ(run.result, 1);
}

}  // namespace
}  // namespace engine::testing
