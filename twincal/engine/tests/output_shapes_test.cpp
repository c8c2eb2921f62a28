// The normal format as the merge tool reads it back: command lines, marked lines, the
// identical line, and the numbering after identical leading lines.

#include <gtest/gtest.h>

#include <string>

#include "engine_harness.h"

namespace engine::testing {
namespace {

using OutputShapesTest = EngineTest;

struct ShapeCase {
  const char* name;
  const char* old_text;
  const char* new_text;
  const char* expected;
};

TEST_F(OutputShapesTest, HunkShapes) {
  const ShapeCase cases[] = {
      {"delete", "a\nb\nc\n", "a\nc\n", "2d1\n< b\n"},
      {"add", "a\nc\n", "a\nb\nc\n", "1a2\n> b\n"},
      {"change", "a\nb\nc\n", "a\nx\nc\n", "2c2\n< b\n---\n> x\n"},
      {"add before the first line", "b\n", "a\nb\n", "0a1\n> a\n"},
      {"delete the first line", "a\nb\n", "b\n", "1d0\n< a\n"},
      {"old file empty", "", "a\nb\n", "0a1,2\n> a\n> b\n"},
      {"new file empty", "a\nb\n", "", "1,2d0\n< a\n< b\n"},
      {"ranges on both sides", "a\nb\nc\nd\n", "a\nx\ny\nz\nd\n",
       "2,3c2,4\n< b\n< c\n---\n> x\n> y\n> z\n"},
      {"two hunks", "a\nb\nc\nd\ne\n", "a\nc\nd\nx\ne\n", "2d1\n< b\n4a4\n> x\n"},
      {"last line without line end", "a\nc", "a\nd\n",
       "2c2\n< c\n\\ No newline at end of file\n---\n> d\n"},
      {"only the final line end differs", "a\nc", "a\nc\n",
       "2c2\n< c\n\\ No newline at end of file\n---\n> c\n"},
      {"CR LF on disk is one line end", "a\r\nb\r\nc\r\n", "a\nc\n", "2d1\n< b\n"},
      {"CR LF and LF lines are equal", "a\r\nb\nc\r\n", "a\nb\r\nc\n", ""},
      {"a lone CR stays in the line", "a\rb\n", "a\n", "1c1\n< a\rb\n---\n> a\n"},
      {"only the last CR belongs to the line end", "a\r\r\n", "a\n", "1c1\n< a\r\n---\n> a\n"},
      {"a CR ending a last line without LF is text", "a\r", "a\r\n",
       "1c1\n< a\r\n\\ No newline at end of file\n---\n> a\n"},
      {"Ctrl-Z is a byte of its line and ends nothing",
       "a\nb\n\x1a"
       "c\nd\n",
       "a\nb\nd\n",
       "3d2\n< \x1a"
       "c\n"},
      {"lines after a Ctrl-Z are counted", "\x1a\nx\ny\n", "\x1a\nx\nz\n", "3c3\n< y\n---\n> z\n"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EngineRun run = compare(c.old_text, c.new_text);
    EXPECT_EQ(run.output, c.expected);
    EXPECT_EQ(run.result, *c.expected == '\0' ? 0 : 1);
    EXPECT_TRUE(run.output_exists);
    EXPECT_TRUE(run.messages.empty());
  }
}

TEST_F(OutputShapesTest, NumbersCountIdenticalLeadingLines) {
  std::string common;
  for (int i = 0; i < 100; ++i) common += "line " + std::to_string(i) + "\n";
  const EngineRun run = compare(common + "old\nend\n", common + "new\nend\n");
  EXPECT_EQ(run.output, "101c101\n< old\n---\n> new\n");
}

TEST_F(OutputShapesTest, IdenticalFiles) {
  const std::string old_path = file("left name.txt", "same\ntext\n");
  const std::string new_path = file("right.txt", "same\ntext\n");

  EngineRun run = run_with_output(temp.dir(), {"-s"}, old_path, new_path);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.output, "Files " + old_path + " and " + new_path + " are identical\n");

  run = run_with_output(temp.dir(), {}, old_path, new_path);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.output_exists);
  EXPECT_EQ(run.output, "");
}

TEST_F(OutputShapesTest, OutputHasTheLinuxLineEnd) {
  // CR LF in the inputs is read as one line end; what is written ends in LF alone.
  EXPECT_EQ(compare("a\r\nb\r\n", "a\r\n").output, "2d1\n< b\n");
  ::testing::internal::CaptureStdout();
  const EngineRun run = run_args({file("a", "a\r\nb\r\n"), file("b", "a\n")});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "2d1\n< b\n");
  EXPECT_EQ(run.result, 1);
}

TEST_F(OutputShapesTest, TabOptions) {
  struct Case {
    std::vector<std::string> options;
    const char* expected;
  } cases[] = {
      {{}, "1c1\n< a\tb\n---\n> c\n"},
      {{"-T"}, "1c1\n<\ta\tb\n---\n>\tc\n"},
      {{"-t"}, "1c1\n< a       b\n---\n> c\n"},
      {{"--expand-tabs", "--initial-tab"}, "1c1\n<\ta       b\n---\n>\tc\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compare("a\tb\n", "c\n", c.options).output, c.expected);
  }
  // Expansion: backspace moves back, CR restarts the column and repeats the marker.
  EXPECT_EQ(compare("ab\b\tx\rc\td\n", "z\n", {"-t"}).output,
            "1c1\n< ab\b       x\r< c       d\n---\n> z\n");
}

TEST_F(OutputShapesTest, SameCallTwiceGivesTheSameFile) {
  const std::string old_path = file("a.txt", "1\n2\n3\n4\n");
  const std::string new_path = file("b.txt", "1\nx\n3\n4\ny\n");
  const EngineRun first = run_with_output(temp.dir(), {"-i", "-s"}, old_path, new_path);
  const EngineRun second = run_with_output(temp.dir(), {"-i", "-s"}, old_path, new_path);
  EXPECT_EQ(first.output, "2c2\n< 2\n---\n> x\n4a5\n> y\n");
  EXPECT_EQ(second.output, first.output);
  EXPECT_EQ(second.result, first.result);
  // Options of one call do not leak into the next.
  const EngineRun plain = compare("A\n", "a\n");
  EXPECT_EQ(plain.output, "1c1\n< A\n---\n> a\n");
}

TEST_F(OutputShapesTest, BlankLineInsertedNextToBlankLinesGoesLast) {
  EXPECT_EQ(compare("a\n\n\nb\n", "a\n\n\n\nb\n").output, "3a4\n> \n");
  EXPECT_EQ(compare("a\n\nb\n\nc\n", "a\n\nb\n\n\nc\n").output, "4a5\n> \n");
  EXPECT_EQ(compare("x\nx\nx\n", "x\nx\n").output, "3d2\n< x\n");
}

TEST_F(OutputShapesTest, TroubleWithInputs) {
  const std::string present = file("present.txt", "a\n");
  const std::string missing = (temp.dir() / "missing.txt").string();
  for (const auto& [old_path, new_path] :
       {std::pair{missing, present}, std::pair{present, missing}}) {
    const EngineRun run = run_with_output(temp.dir(), {"-s"}, old_path, new_path);
    EXPECT_EQ(run.result, 2);
    EXPECT_FALSE(run.output_exists);    // the merge tool sees trouble by the missing file
    EXPECT_TRUE(run.messages.empty());  // file errors go to the error stream only
  }
}

TEST_F(OutputShapesTest, OutputFileThatCannotBeCreatedIsTrouble) {
  const std::string out = (temp.dir() / "no such folder" / "out.txt").string();
  // An empty name is a file that cannot be created too, not standard output.
  for (const std::string& name : {out, std::string()}) {
    SCOPED_TRACE(name);
    ::testing::internal::CaptureStdout();
    const EngineRun run = run_args({"-o", name, file("a", "x\n"), file("b", "y\n")});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Can't open output file"});
  }
}

TEST_F(OutputShapesTest, OutputOverAnInputIsRefused) {
  const std::string old_text = "a\nb\n", new_text = "a\nc\n";
  const std::filesystem::path old_path = temp.write_file("old.txt", old_text);
  const std::filesystem::path new_path = temp.write_file("new.txt", new_text);
  std::filesystem::create_symlink(old_path, temp.dir() / "link-to-old");
  std::filesystem::create_hard_link(new_path, temp.dir() / "hard-link-to-new");
  std::filesystem::create_directory(temp.dir() / "folder");
  const std::string into_folder = (temp.dir() / "folder" / ".." / "new.txt").string();
  const std::string names[] = {old_path.string(), new_path.string(),
                               (temp.dir() / "link-to-old").string(),
                               (temp.dir() / "hard-link-to-new").string(), into_folder};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-s"}}) {
      std::vector<std::string> arguments = options;
      arguments.insert(arguments.end(), {"-o", name, old_path.string(), new_path.string()});
      const EngineRun run = run_args(arguments);
      EXPECT_EQ(run.result, 2);
      EXPECT_EQ(run.messages, std::vector<std::string>{"Can't open output file"});
      EXPECT_EQ(plat::testkit::read_file(old_path), old_text);
      EXPECT_EQ(plat::testkit::read_file(new_path), new_text);
    }
  }
  // Identical inputs, the output one of them: refused too, before anything is written.
  const EngineRun run = run_args(
      {"-s", "-o", old_path.string(), old_path.string(), (temp.dir() / "link-to-old").string()});
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(plat::testkit::read_file(old_path), old_text);
  // A folder operand stands for its entry of the file's name: that entry is an input too.
  const std::filesystem::path entry = temp.write_file("folder/new.txt", "z\n");
  const EngineRun folder_run =
      run_args({"-o", entry.string(), new_path.string(), (temp.dir() / "folder").string()});
  EXPECT_EQ(folder_run.result, 2);
  EXPECT_EQ(plat::testkit::read_file(entry), "z\n");
}

TEST_F(OutputShapesTest, WriteErrorOnTheOutputFileIsTrouble) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string a = file("a", "x\n"), b = file("b", "y\n");
  // Hunks, and the identical line: each fails when the file is closed.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", "/dev/full", a, b},
        std::vector<std::string>{"-o", "/dev/full", "-s", a, a}}) {
    const EngineRun run = run_args(arguments);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Error writing temp. file"});
    EXPECT_EQ(run.result, 2);
  }
}

TEST_F(OutputShapesTest, FileAgainstDirectoryUsesTheEntryOfTheSameName) {
  const std::string old_path = file("pair.txt", "a\nb\n");
  std::filesystem::create_directory(temp.dir() / "folder");
  temp.write_file("folder/pair.txt", "a\nc\n");
  const EngineRun run = run_with_output(temp.dir(), {}, old_path, (temp.dir() / "folder").string());
  EXPECT_EQ(run.output, "2c2\n< b\n---\n> c\n");
}

TEST_F(OutputShapesTest, BinaryPathComparesBytes) {
  EngineRun run = compare(std::string("a\0b\n", 4), std::string("a\0c\n", 4));
  EXPECT_EQ(run.result, 1);
  EXPECT_FALSE(run.output_exists);
  run = compare(std::string("a\0b\n", 4), std::string("a\0b\n", 4), {"-s"});
  EXPECT_EQ(run.result, 0);
  // With -a the NUL is just a byte of a line.
  run = compare(std::string("a\0b\n", 4), std::string("a\0c\n", 4), {"-a"});
  EXPECT_EQ(run.output, std::string("1c1\n< a\0b\n---\n> a\0c\n", 20));
}

TEST_F(OutputShapesTest, BinaryFilesAreComparedByAllTheirBytes) {
  // Same size, different only after a Ctrl-Z, or only in CR LF against LF CR (which as text
  // are the same lines).
  struct Case {
    std::string old_bytes, new_bytes;
    int binary_result, as_text_result;
  } cases[] = {
      {std::string("MZ\0\x1a"
                   "abc",
                   7),
       std::string("MZ\0\x1a"
                   "abd",
                   7),
       1, 1},
      {std::string("\0\r\n\n", 4), std::string("\0\n\r\n", 4), 1, 0},
      {std::string("\0\x1a"
                   "same",
                   6),
       std::string("\0\x1a"
                   "same",
                   6),
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new_bytes);
    EXPECT_EQ(compare(c.old_bytes, c.new_bytes).result, c.binary_result);
    // With -a they are lines of text, the bytes after a Ctrl-Z included.
    EXPECT_EQ(compare(c.old_bytes, c.new_bytes, {"-a"}).result, c.as_text_result);
  }
  // A NUL among the first 8192 bytes makes the file binary; one after them does not.
  std::string crlf;
  for (int i = 0; i < 4000; ++i) crlf += "\r\n";
  EXPECT_FALSE(compare(crlf + std::string("\0x", 2), crlf + std::string("\0y", 2)).output_exists);
  crlf += std::string(200, '\n');
  EXPECT_EQ(compare(crlf + std::string("\0x\r\n", 4), crlf + std::string("\0y\n", 3)).output,
            std::string("4201c4201\n< \0x\n---\n> \0y\n", 24));
  std::string lf(9000, '\n');
  EXPECT_EQ(compare(lf + std::string("\0x\n", 3), lf + std::string("\0y\n", 3)).output,
            std::string("9001c9001\n< \0x\n---\n> \0y\n", 24));
}

}  // namespace
}  // namespace engine::testing
