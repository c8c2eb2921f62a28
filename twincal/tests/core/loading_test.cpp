// Loading files into the sides, and the settings file.

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "plat/profile.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/settings.h"
#include "twincal/core/text_file.h"

namespace twincal {
namespace {

namespace fs = std::filesystem;
using testing::CoreTest;

TEST(TextFile, SplitsIntoLinesOfBytes) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    bool crlf;
  } cases[] = {
      {"", {}, {}, false},
      {"\n", {""}, {"\n"}, false},
      {"a\nb", {"a", "b"}, {"\n", ""}, false},
      {"a\r\nb\r\n", {"a", "b"}, {"\r\n", "\r\n"}, true},
      {"a\nb\r\n", {"a", "b"}, {"\n", "\r\n"}, false},  // the first line decides
      {"lone\rcr\n", {"lone\rcr"}, {"\n"}, false},
      {"a\nb\x1a"
       "c\nd\n",
       {"a",
        "b\x1a"
        "c",
        "d"},
       {"\n", "\n", "\n"},
       false},
      {"\x1a\r\n", {"\x1a"}, {"\r\n"}, true},
      {"a\r\r\n", {"a\r"}, {"\r\n"}, true},
      {std::string("nul\0\xff\n", 6), {std::string("nul\0\xff", 5)}, {"\n"}, false},
      {"x\r", {"x\r"}, {""}, false},
  };
  for (const auto& c : cases) {
    const loaded_text text = split_text_lines(c.bytes);
    EXPECT_EQ(text.lines.to_strings(), c.lines) << c.bytes;
    EXPECT_EQ(text.line_count, static_cast<int32_t>(c.lines.size()));
    EXPECT_EQ(text.crlf_line_ends, c.crlf) << c.bytes;
    std::string whole;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      EXPECT_EQ(text.lines.line_end(i), c.ends[i]) << c.bytes;
      whole += text.lines.with_end(i);
    }
    EXPECT_EQ(whole, c.bytes);
  }
}

class LoadingTest : public CoreTest {};

TEST_F(LoadingTest, LoadingResetsTheComparisonAndTheView) {
  const std::string one = temp.write_file("one.txt", "1\n2\n3\n").string();
  ASSERT_TRUE(load_file_into_side(pane::left, one));
  install_difference_text("2c2\n");
  top_row = 2;
  left_side.first_column = 7;
  ASSERT_TRUE(load_file_into_side(pane::right, temp.write_file("two.txt", "1\n2\n").string()));
  EXPECT_EQ(total_rows, 2);  // the file loaded last sets the range until Diff
  EXPECT_EQ(host.range, 2);
  EXPECT_EQ(host.position, 1);
  EXPECT_EQ(top_row, 0);
  EXPECT_EQ(not_compared, 1);
  EXPECT_FALSE(left_side.line_ranges.has_value());
  EXPECT_EQ(left_side.first_column, 7);
  EXPECT_EQ(left_side.path, one);
  EXPECT_EQ(host.title_repaints, 2);
}

TEST_F(LoadingTest, AFileThatCannotBeReadLeavesTheSide) {
  const std::string one = temp.write_file("one.txt", "keep\n").string();
  ASSERT_TRUE(load_file_into_side(pane::left, one));
  fs::create_directory(temp.dir() / "folder");
  ASSERT_EQ(::mkfifo((temp.dir() / "fifo").c_str(), 0600), 0);
  for (const char* name : {"missing.txt", "folder", "fifo"}) {
    EXPECT_FALSE(load_file_into_side(pane::left, (temp.dir() / name).string())) << name;
  }
  const std::string prefix = "Error opening file\n" + temp.dir().string() + "/";
  EXPECT_EQ(message_texts(),
            (std::vector<std::string>{prefix + "missing.txt: No such file or directory",
                                      prefix + "folder: not a regular file",
                                      prefix + "fifo: not a regular file"}));
  EXPECT_EQ(left_side.lines.to_strings(), std::vector<std::string>{"keep"});
  EXPECT_EQ(left_side.path, one);
}

TEST_F(LoadingTest, RelativeNamesAreHeldAbsolute) {
  temp.write_file("rel.txt", "x\n");
  const fs::path old = fs::current_path();
  fs::current_path(temp.dir());
  const bool loaded = load_file_into_side(pane::right, "rel.txt");
  fs::current_path(old);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(right_side.path, (temp.dir() / "rel.txt").string());
}

class SettingsTest : public CoreTest {};

TEST_F(SettingsTest, FirstStartDefaults) {
  EXPECT_EQ(read_tab_size(), 8);
  const font_record expected{"Terminal", 400, 0, -12, 0};
  EXPECT_EQ(read_text_font(), expected);
  EXPECT_EQ(read_title_font(), expected);
}

TEST_F(SettingsTest, FontsRoundTripUnderTheirOwnKeys) {
  const font_record text{"DejaVu Sans Mono With A Face Name Longer Than 31", 700, 1, -15, 49};
  const font_record title{"Courier New", 400, 0, -20, 0};
  ASSERT_TRUE(write_text_font(text));
  ASSERT_TRUE(write_title_font(title));
  EXPECT_EQ(read_text_font(), text);
  EXPECT_EQ(read_title_font(), title);
  EXPECT_EQ(plat::profile_get_string("Font", "Title Point size", "", SETTINGS_FILE), "-20");
  EXPECT_EQ(plat::profile_get_string("Font", "Weight", "", SETTINGS_FILE), "700");
}

TEST_F(SettingsTest, TabSizeEntry) {
  const struct {
    const char* typed;
    std::optional<int32_t> value;
  } cases[] = {{"3x", 3},
               {"12", 12},
               {"-4", -4},
               {" 5", 5},
               {"x3", {}},
               {"", {}},
               {"1234567890", 123456789},
               {"+7", 7},
               {"99999999999", 999999999}};
  for (const auto& c : cases) EXPECT_EQ(parse_tab_size_entry(c.typed), c.value) << c.typed;

  EXPECT_TRUE(apply_tab_size_entry("3x"));
  EXPECT_EQ(tab_size, 3);
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(plat::profile_get_string("Options", "Tab size", "", SETTINGS_FILE), "3x");
  EXPECT_EQ(read_tab_size(), 3);  // the next start reads 3
  EXPECT_TRUE(apply_tab_size_entry("1234567890"));
  EXPECT_EQ(plat::profile_get_string("Options", "Tab size", "", SETTINGS_FILE), "123456789");
  EXPECT_TRUE(apply_tab_size_entry("3x"));
  EXPECT_FALSE(apply_tab_size_entry("abc"));
  EXPECT_EQ(tab_size, 3);
  EXPECT_EQ(read_tab_size(), 3);
}

}  // namespace
}  // namespace twincal
