// Write and its backup, the assembly of the merged text, and printing.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "plat/replacement_file.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/merged_output.h"
#include "twincal/core/selection.h"

namespace twincal {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using testing::CoreTest;

class MergedOutputTest : public CoreTest {
 protected:
  // Loads two files and installs the blocks of `differences` between them.
  void load(std::string_view one, std::string_view two, std::string_view differences) {
    file1 = temp.write_file("file1.c", one).string();
    file2 = temp.write_file("file2.c", two).string();
    ASSERT_TRUE(load_file_into_side(pane::left, file1));
    ASSERT_TRUE(load_file_into_side(pane::right, file2));
    install_difference_text(differences);
  }
  // Everything in the scratch folder, to see that no temporary file was left.
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.dir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string target(const char* name) const { return (temp.dir() / name).string(); }

  std::string file1, file2;
};

TEST_F(MergedOutputTest, RefusesBeforeAComparisonAndWithUnresolvedBlocks) {
  load("a\nb\n", "a\nc\n", "2c2\n");
  not_compared = 1;
  EXPECT_FALSE(write_merged(target("out.c")));
  not_compared = 0;
  EXPECT_FALSE(write_merged(target("out.c")));
  select_all_from(pane::right);
  unselect_all();
  EXPECT_FALSE(write_merged(target("out.c")));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text, "Files have not been compared yet");
  EXPECT_EQ(messages[0].kind, message_kind::Info);
  EXPECT_EQ(messages[1].text, "You have unresolved difference(s) !");
  EXPECT_EQ(messages[1].kind, message_kind::Error);
  EXPECT_EQ(messages[2].text, messages[1].text);
  EXPECT_FALSE(fs::exists(target("out.c")));
}

TEST_F(MergedOutputTest, TakesTheChosenSideOfEachBlock) {
  // 1: lines added in file 2; 2: a change with the right side longer; 3: a deleted line.
  load("a\nb\nc\nd\ne\n", "a\nx\ny\nb\nC1\nC2\nd\n", "1a2,3\n3c5,6\n5d7\n");
  const struct {
    const char* name;
    std::vector<pane> sides;  // who takes blocks 0, 1, 2
    const char* merged;
  } cases[] = {
      {"left.c", {pane::left, pane::left, pane::left}, "a\nb\nc\nd\ne\n"},
      {"right.c", {pane::right, pane::right, pane::right}, "a\nx\ny\nb\nC1\nC2\nd\n"},
      {"mixed.c", {pane::right, pane::left, pane::right}, "a\nx\ny\nb\nc\nd\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unselect_all();
    // Take block b from a side by clicking its first row on that side.
    const int32_t first_rows[2][3] = {{1, 4, 7}, {1, 4, 7}};
    for (int b = 0; b < 3; ++b) {
      top_row = first_rows[c.sides[b] == pane::left ? 0 : 1][b];
      select_at(c.sides[b], 0);
    }
    ASSERT_TRUE(write_merged(target(c.name)));
    EXPECT_EQ(read_file(target(c.name)), c.merged);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(MergedOutputTest, OneSidedBlocksLeftOpenAreLeftOut) {
  load("a\nb\nc\n", "a\nnew\nb\n", "1a2\n3d3\n");
  ASSERT_TRUE(write_merged(target("out.c")));
  EXPECT_EQ(read_file(target("out.c")), "a\nb\n");
}

TEST_F(MergedOutputTest, EachLineKeepsTheLineEndOfItsOwnFile) {
  const std::string long_line(300, 'q');
  const struct {
    const char* name;
    std::string one, two, differences, merged;
  } cases[] = {
      {"crlf.c", "a\r\n" + long_line + "\r\nz\r\n", "b\n" + long_line + "\nz\n", "1c1\n",
       "b\n" + long_line + "\r\nz\r\n"},
      // A last line without a line end stays without.
      {"last.c", "a\n" + long_line + "\nz", "b\r\n" + long_line + "\r\nz\r\n", "1c1\n",
       "b\r\n" + long_line + "\nz"},
      {"right-last.c", "a\nb\n", "a\nB", "2c2\n", "a\nB"},
      // Lone CRs, 0x1A and NUL are text.
      {"bytes.c", std::string("c\rd\n\x1a\nz\0\n", 9), "x\n\x1a\nz\r\r\n", "1c1\n3c3\n",
       std::string("x\n\x1a\nz\r\r\n")},
      // A line without a line end followed by another gets one, here file 1's CR LF.
      {"joined.c", "a\r\nb\r\nc\r\n", "a\r\nB", "2c2\n", "a\r\nB\r\nc\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.one, c.two, c.differences);
    select_all_from(pane::right);
    ASSERT_TRUE(write_merged(target(c.name)));
    EXPECT_EQ(read_file(target(c.name)), c.merged);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(MergedOutputTest, IdenticalFilesAreCopiedByteForByteToAnotherName) {
  const std::string bytes = "same\r\ntext\x1a after the end \xff";
  load(bytes, bytes, "Files a and b are identical\n");
  ASSERT_TRUE(write_merged(target("copy.c")));
  EXPECT_EQ(read_file(target("copy.c")), bytes);
  // Either file's own path: nothing happens and nothing is said.
  EXPECT_FALSE(write_merged(file1));
  EXPECT_FALSE(write_merged(file2));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"copy.c", "file1.c", "file2.c"}));
}

TEST_F(MergedOutputTest, WritingOverFile1KeepsItAsTheBackup) {
  load("old\nkeep\n", "new\nkeep\n", "1c1\n");
  temp.write_file("file1.bak", "an older backup\n");
  select_all_from(pane::right);
  ASSERT_TRUE(write_merged(file1));
  EXPECT_EQ(read_file(file1), "new\nkeep\n");
  EXPECT_EQ(read_file(target("file1.bak")), "old\nkeep\n");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"file1.bak", "file1.c", "file2.c"}));
}

TEST_F(MergedOutputTest, NoBackupForABakTargetOrAnEmptyOne) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  temp.write_file("merge.bak", "was here\n");
  ASSERT_TRUE(write_merged(target("merge.bak")));
  EXPECT_EQ(read_file(target("merge.bak")), "new\n");

  temp.write_file("empty.c", "");
  temp.write_file("empty.bak", "untouched\n");
  ASSERT_TRUE(write_merged(target("empty.c")));
  EXPECT_EQ(read_file(target("empty.c")), "new\n");
  EXPECT_EQ(read_file(target("empty.bak")), "untouched\n");
  EXPECT_TRUE(messages.empty());
}

// Every step of a Write (each data write, the syncs, the mode, each link and rename of
// the backup and of the commit, the folder syncs), killed there in a child process.
TEST_F(MergedOutputTest, AKillAtEachStepLeavesTheOldFileOrTheNewOne) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  for (const bool older_backup : {false, true}) {
    int step = 1;
    for (;; ++step) {
      SCOPED_TRACE(std::to_string(step) + (older_backup ? " with an older backup" : ""));
      messages.clear();
      temp.write_file("out.c", "precious\n");
      if (older_backup) temp.write_file("out.bak", "older\n");
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const plat::ScopedCrashAfterStep crash(step);
        ::_exit(write_merged(target("out.c")) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const std::string now = read_file(target("out.c"));
      if (WEXITSTATUS(status) != plat::kCrashExitStatus) {
        ASSERT_EQ(WEXITSTATUS(status), 0);  // every step passed: the write finished
        EXPECT_EQ(now, "new\n");
        break;
      }
      EXPECT_TRUE(now == "precious\n" || now == "new\n") << now;
      if (fs::exists(target("out.bak"))) {
        const std::string backup = read_file(target("out.bak"));
        EXPECT_TRUE(backup == "precious\n" || (older_backup && backup == "older\n")) << backup;
      } else {
        EXPECT_FALSE(older_backup);
        EXPECT_EQ(now, "precious\n");
      }
      // The next Write finishes the job and leaves nothing else beside the target.
      ASSERT_TRUE(write_merged(target("out.c")));
      EXPECT_EQ(read_file(target("out.c")), "new\n");
      EXPECT_EQ(read_file(target("out.bak")), now);
      EXPECT_EQ(folder_names(),
                (std::vector<std::string>{"file1.c", "file2.c", "out.bak", "out.c"}));
      EXPECT_TRUE(messages.empty());
      fs::remove(target("out.bak"));
    }
    EXPECT_GE(step, 8);  // the data, the syncs, the backup's link and the commit's rename
    fs::remove(target("out.bak"));
  }
}

TEST_F(MergedOutputTest, TheBackupIsTheReplacedFileItself) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  temp.write_file("out.c", "precious\n");
  fs::permissions(target("out.c"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  struct stat before {};
  ASSERT_EQ(::stat(target("out.c").c_str(), &before), 0);
  ASSERT_TRUE(write_merged(target("out.c")));
  struct stat backup {};
  ASSERT_EQ(::stat(target("out.bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_ino, before.st_ino);
  EXPECT_EQ(backup.st_nlink, 1u);
  EXPECT_EQ(backup.st_mode & 07777, 0640u);
  struct stat after {};
  ASSERT_EQ(::stat(target("out.c").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

TEST_F(MergedOutputTest, AFailedBackupLeavesEverythingAsItWas) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  temp.write_file("out.c", "precious\n");
  fs::create_directory(temp.dir() / "out.bak");
  temp.write_file("out.bak/inside", "x");  // a folder that cannot be replaced by a rename
  EXPECT_FALSE(write_merged(target("out.c")));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"Unable to create a backup\n" +
                                                      target("out.bak") + ": Is a directory"});
  EXPECT_EQ(read_file(target("out.c")), "precious\n");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"file1.c", "file2.c", "out.bak", "out.c"}));
}

TEST_F(MergedOutputTest, APipeNamedLikeTheBackupIsLeftAlone) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  temp.write_file("out.c", "precious\n");
  ASSERT_EQ(::mkfifo((temp.dir() / "out.bak").c_str(), 0600), 0);
  EXPECT_FALSE(write_merged(target("out.c")));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"Unable to create a backup\n" +
                                                      target("out.bak") + ": not a regular file"});
  EXPECT_TRUE(fs::is_fifo(temp.dir() / "out.bak"));
  EXPECT_EQ(read_file(target("out.c")), "precious\n");
}

TEST_F(MergedOutputTest, AFullDiskLeavesTargetAndBackupAsTheyWere) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  const struct {
    const char* name;
    plat::ReplacementFaults faults;
  } cases[] = {
      {"write", {1, false, false, ENOSPC}},
      {"sync", {0, true, false, EIO}},
      {"rename", {0, false, true, EIO}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    temp.write_file("out.c", "precious\n");
    {
      plat::ScopedReplacementFaults faults(c.faults);
      EXPECT_FALSE(write_merged(target("out.c")));
    }
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "Error writing output file\n" + target("out.c") + ": " +
                      std::error_code(c.faults.error, std::generic_category()).message(),
                  "Unable to merge files"}));
    EXPECT_EQ(read_file(target("out.c")), "precious\n");
    EXPECT_FALSE(fs::exists(target("out.bak")));
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"file1.c", "file2.c", "out.c"}));
  }
}

TEST_F(MergedOutputTest, ALinkedTargetReplacesTheFileItNames) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  fs::create_directory(temp.dir() / "real");
  temp.write_file("real/out.c", "before\n");
  fs::create_symlink(temp.dir() / "real" / "out.c", temp.dir() / "link.c");
  ASSERT_TRUE(write_merged(target("link.c")));
  EXPECT_TRUE(fs::is_symlink(temp.dir() / "link.c"));
  EXPECT_EQ(read_file(target("real/out.c")), "new\n");
  EXPECT_EQ(read_file(target("real/out.bak")), "before\n");
  EXPECT_FALSE(fs::exists(temp.dir() / "link.bak"));
}

// Permission bits do not stop root: as root, the write runs as "nobody" in a child.
TEST_F(MergedOutputTest, AFileWeMayNotWriteIsNotReplaced) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  temp.write_file("locked.c", "keep\n");
  fs::permissions(target("locked.c"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string expected = "Error opening file\n" + target("locked.c") + ": Permission denied";
  const auto refused = [&] {
    messages.clear();
    return !write_merged(target("locked.c")) && message_texts() == std::vector{expected};
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(refused()) << ::testing::PrintToString(message_texts());
  } else {
    fs::permissions(temp.dir(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      constexpr uid_t nobody = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
        ::_exit(99);
      }
      ::_exit(refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(read_file(target("locked.c")), "keep\n");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"file1.c", "file2.c", "locked.c"}));
}

TEST_F(MergedOutputTest, OnlyARegularFileIsReplaced) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  fs::create_directory(temp.dir() / "folder.c");
  ASSERT_EQ(::mkfifo((temp.dir() / "pipe.c").c_str(), 0600), 0);
  for (const char* name : {"folder.c", "pipe.c"}) {
    SCOPED_TRACE(name);
    messages.clear();
    EXPECT_FALSE(write_merged(target(name)));
    EXPECT_EQ(message_texts(), std::vector<std::string>{
                                   "Error opening file\n" + target(name) +
                                   (name[0] == 'f' ? ": Is a directory" : ": not a regular file")});
  }
  EXPECT_TRUE(fs::is_directory(temp.dir() / "folder.c"));
  EXPECT_TRUE(fs::is_fifo(temp.dir() / "pipe.c"));
  // Identical files are copied under the same rule.
  install_difference_text("Files are identical\n");
  messages.clear();
  EXPECT_FALSE(write_merged(target("pipe.c")));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"Error opening file\n" + target("pipe.c") +
                                                      ": not a regular file"});
  EXPECT_TRUE(fs::is_fifo(temp.dir() / "pipe.c"));
}

TEST_F(MergedOutputTest, AMissingFolderIsAnOpenError) {
  load("old\n", "new\n", "1c1\n");
  select_all_from(pane::right);
  EXPECT_FALSE(write_merged(target("no-such-folder/out.c")));
  EXPECT_EQ(message_texts(),
            std::vector<std::string>{"Error opening file\n" + target("no-such-folder/out.c") +
                                     ": No such file or directory"});
}

// A recording list of lines, for the assembly on its own.
class recorded_output : public merged_output {
 public:
  bool emit_line(std::string_view line, std::string_view /*line_end*/, int32_t counter) override {
    EXPECT_EQ(counter, static_cast<int32_t>(lines.size()));
    lines.emplace_back(line);
    return fail_at < 0 || static_cast<int>(lines.size()) <= fail_at;
  }
  std::vector<std::string> lines;
  int fail_at = -1;
};

TEST_F(MergedOutputTest, ABlockBeyondTheEndIsReportedOnceAndCut) {
  set_lines(pane::left, {"a", "b"});
  set_lines(pane::right, {"a", "B"});
  install_difference_text("2,5c2,6\n9c9\n");
  select_all_from(pane::right);
  recorded_output out;
  EXPECT_TRUE(assemble_merged(out));
  EXPECT_EQ(out.lines, (std::vector<std::string>{"a", "B"}));
  EXPECT_EQ(message_texts(),
            std::vector<std::string>{"There was an error in file differences.\nPlease check the "
                                     "output file"});
}

TEST_F(MergedOutputTest, AFailingLineEndsTheAssembly) {
  set_lines(pane::left, {"a", "b", "c"});
  set_lines(pane::right, {"a", "b", "c"});
  install_difference_text("Files are identical\n");
  recorded_output out;
  out.fail_at = 1;
  EXPECT_FALSE(assemble_merged(out));
  EXPECT_EQ(out.lines.size(), 2u);
}

// A printer that records what it was asked to draw.
class recording_printer : public print_sink {
 public:
  bool begin_printing(metrics& page) override {
    ++begun;
    page = page_metrics;
    return accept;
  }
  bool aborted() override { return cancel_after >= 0 && drawn >= cancel_after; }
  void next_page() override { events.push_back("page"); }
  void draw_text(int32_t x, int32_t y, std::string_view text) override {
    ++drawn;
    events.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text));
  }
  void mark_text(int32_t x, int32_t y, std::string_view text, int32_t first,
                 int32_t last) override {
    events.push_back("mark " + std::to_string(x) + "," + std::to_string(y) + ":" +
                     std::string(text.substr(static_cast<std::size_t>(first),
                                             static_cast<std::size_t>(last - first))));
  }
  void end_printing() override { ++ended; }

  metrics page_metrics{12, 35};  // rows of 10 pixels, 3 to a page
  bool accept = true;
  int cancel_after = -1;
  int begun = 0, ended = 0, drawn = 0;
  std::vector<std::string> events;
};

TEST_F(MergedOutputTest, PrintingLaysRowsOutOnPages) {
  set_lines(pane::left, {"1", "2", "3", "4", "5", "6", "7\tx&y"});
  set_lines(pane::right, {"1", "2", "3", "4", "5", "6", "7\tx&y"});
  install_difference_text("Files are identical\n");
  tab_size = 2;
  recording_printer printer;
  EXPECT_TRUE(write_merged("prn:", &printer));
  EXPECT_EQ(printer.events, (std::vector<std::string>{"0,0:1", "0,10:2", "0,20:3", "page", "0,0:4",
                                                      "0,10:5", "0,20:6", "page", "0,0:7  x&y"}));
  EXPECT_EQ(printer.ended, 1);
  tab_size = DEFAULT_TAB_SIZE;
}

// The lines of a block taken from a side carry the changes within them, as the pane shows.
TEST_F(MergedOutputTest, PrintingShadesTheChangesWithinLines) {
  set_lines(pane::left, {"same", "old one", "gone"});
  set_lines(pane::right, {"same", "new one"});
  install_difference_text("2,3c2\n");
  select_all_from(pane::left);
  recording_printer printer;
  printer.page_metrics = {12, 1000};
  EXPECT_TRUE(write_merged("PRN:", &printer));
  EXPECT_EQ(printer.events,
            (std::vector<std::string>{"0,0:same", "mark 0,10:old", "0,10:old one", "0,20:gone"}));
  unselect_all();
  select_all_from(pane::right);
  compare_options.changes_within_lines = false;
  printer.events.clear();
  EXPECT_TRUE(write_merged("PRN:", &printer));
  EXPECT_EQ(printer.events, (std::vector<std::string>{"0,0:same", "0,10:new one"}));
}

TEST_F(MergedOutputTest, PrintingCancelAndRefusals) {
  set_lines(pane::left, {"1", "2", "3"});
  set_lines(pane::right, {"1", "2", "3"});
  recording_printer printer;
  EXPECT_FALSE(write_merged("PRN:", &printer));  // not compared: no print dialog
  EXPECT_EQ(printer.begun, 0);
  install_difference_text("Files are identical\n");
  printer.cancel_after = 0;  // Cancel before the first line: an empty document, ended
  EXPECT_TRUE(write_merged("PRN:", &printer));
  EXPECT_TRUE(printer.events.empty());
  EXPECT_EQ(printer.ended, 1);
  printer.accept = false;  // the print dialog cancelled
  EXPECT_FALSE(write_merged("PRN:", &printer));
  EXPECT_EQ(printer.ended, 1);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"Files have not been compared yet"});
}

TEST(PrintLayout, NeverDividesByZero) {
  const struct {
    int32_t font, page, row, rows;
  } cases[] = {
      {12, 35, 10, 3}, {2, 100, 1, 100}, {1, 0, 1, 1}, {-5, 50, 1, 50}, {102, 100, 100, 1}};
  for (const auto& c : cases) {
    const print_layout layout = make_print_layout(c.font, c.page);
    EXPECT_EQ(layout.row_height, c.row);
    EXPECT_EQ(layout.rows_per_page, c.rows);
  }
  EXPECT_EQ(scale_font_height(-12, 600, 96), -75);
  EXPECT_EQ(scale_font_height(-12, 600, 0), -12);
}

TEST(MergedNames, BackupNameAndPrinterTarget) {
  EXPECT_EQ(backup_name("/d/file.c"), "/d/file.bak");
  EXPECT_EQ(backup_name("/d/file"), "/d/file.bak");
  EXPECT_EQ(backup_name("/d/file.tar.gz"), "/d/file.tar.bak");
  EXPECT_EQ(backup_name("/d/file.bak"), "/d/file.bak");
  EXPECT_TRUE(is_printer_target("pRn:"));
  EXPECT_FALSE(is_printer_target("PRN"));
  EXPECT_FALSE(is_printer_target("/d/PRN:"));
}

}  // namespace
}  // namespace twincal
