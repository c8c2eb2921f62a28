// The ignore options through the real engine: the blocks they give, and merged files that
// keep each side's bytes whatever was ignored.

#include <fstream>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/comparison.h"
#include "twincal/core/engine_call.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/selection.h"

namespace twincal {
namespace {

using plat::testkit::read_file;
using testing::CoreTest;

class IgnoreOptionsTest : public CoreTest {
 protected:
  void compare(const std::string& one, const std::string& two, const comparison_options& options) {
    file1 = temp.write_file("one.txt", one).string();
    file2 = temp.write_file("two.txt", two).string();
    ASSERT_TRUE(load_file_into_side(pane::left, file1));
    ASSERT_TRUE(load_file_into_side(pane::right, file2));
    compare_options = options;
    messages.clear();
    run_comparison();
    ASSERT_EQ(not_compared, 0);
  }
  // The blocks as "left first-last / right first-last", "-" for a side without lines.
  static std::vector<std::string> blocks() {
    std::vector<std::string> out;
    if (!sides_have_blocks()) return out;
    for (std::size_t i = 0; i < left_side.line_ranges->size(); ++i) {
      const range_record& l = (*left_side.line_ranges)[i];
      const range_record& r = (*right_side.line_ranges)[i];
      if (is_range_end(l) || is_range_end(r)) break;
      const auto text = [](const range_record& x) {
        return is_range_none(x) ? std::string("-")
                                : std::to_string(x.first) + "-" + std::to_string(x.last);
      };
      out.push_back(text(l) + " / " + text(r));
    }
    return out;
  }
  std::string file1, file2;
};

TEST_F(IgnoreOptionsTest, EachOptionGivesItsBlocks) {
  const std::string one = "Alpha\nbeta  gamma\n\ndelta\nend\n";
  const std::string two = "alpha\nbeta gamma\ndelta\nEND\n";
  comparison_options none;
  comparison_options all;
  all.ignore_case = true;
  all.ignore_space_amount = true;
  all.ignore_blank_lines = true;
  comparison_options case_only;
  case_only.ignore_case = true;
  comparison_options white;
  white.ignore_white_space = true;
  white.ignore_case = true;
  const struct {
    const char* name;
    comparison_options options;
    std::vector<std::string> blocks;
  } cases[] = {
      {"nothing ignored", none, {"1-3 / 1-2", "5-5 / 4-4"}},
      {"case", case_only, {"2-3 / 2-2"}},
      {"white space and case", white, {"3-3 / -"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    compare(one, two, c.options);
    EXPECT_EQ(blocks(), c.blocks);
  }
  // All that differs ignored: no differences; a Write copies file 1.
  compare(one, two, all);
  EXPECT_FALSE(sides_have_blocks());
  EXPECT_EQ(message_texts(), std::vector<std::string>{"Files are identical"});
  const std::string out = (temp.dir() / "out.txt").string();
  ASSERT_TRUE(write_merged(out));
  EXPECT_EQ(read_file(out), one);

  // An engine that writes no hunk, or no output file at all, for what it ignored: no
  // differences either, and no box about a temporary file.
  for (const bool writes_file : {false, true}) {
    SCOPED_TRACE(writes_file ? "an empty output" : "no output file");
    const engine_runner previous =
        set_engine_runner([writes_file](const std::vector<std::string>& arguments, const auto*) {
          if (writes_file) std::ofstream(arguments[arguments.size() - 3], std::ios::binary).flush();
          return 0;
        });
    compare(one, two, all);
    set_engine_runner(previous);
    EXPECT_FALSE(sides_have_blocks());
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"The files differ only in what is ignored"});
  }
}

TEST_F(IgnoreOptionsTest, MergedFilesKeepTheChosenSidesBytes) {
  const std::string one = "Keep  this\r\nfirst\nSAME case\nlast";
  const std::string two = "keep this\nsecond\nsame CASE\r\nlast\n";
  comparison_options options;
  options.ignore_case = true;
  options.ignore_space_amount = true;
  compare(one, two, options);
  EXPECT_EQ(blocks(), (std::vector<std::string>{"2-2 / 2-2"}));
  const std::string out = (temp.dir() / "out.txt").string();
  select_all_from(pane::right);
  ASSERT_TRUE(write_merged(out));
  // The block from file 2, every other line as file 1 has it.
  EXPECT_EQ(read_file(out), "Keep  this\r\nsecond\nSAME case\nlast");
}

TEST_F(IgnoreOptionsTest, TheEngineIsGivenTheOptions) {
  comparison_options options;
  options.ignore_case = true;
  options.ignore_white_space = true;
  options.ignore_space_amount = true;
  options.ignore_blank_lines = true;
  EXPECT_EQ(engine_arguments("o", "/a", "/b", false, options),
            (std::vector<std::string>{"diff", "-s", "-a", "-w", "-i", "-b", "-B", "-o", "o", "/a",
                                      "/b"}));
  EXPECT_EQ(engine_arguments("o", "/a", "/b", true),
            (std::vector<std::string>{"diff", "-s", "-a", "-w", "-o", "o", "/a", "/b"}));
}

}  // namespace
}  // namespace twincal
