// The Diff command: reloading, the engine on a private temporary file, and a comparison
// that fails or is cancelled changing nothing.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "twincal/core/comparison.h"
#include "twincal/core/engine_call.h"
#include "twincal/core/file_loading.h"
#include "twincal/core/temp_folder.h"
#include "twincal/core/text_file.h"

namespace twincal {
namespace {

namespace fs = std::filesystem;
using testing::CoreTest;

// Sets (or, with null, removes) an environment variable for the life of the object.
class scoped_env {
 public:
  scoped_env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~scoped_env() {
    if (had_) {
      ::setenv(name_, saved_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  scoped_env(const scoped_env&) = delete;
  scoped_env& operator=(const scoped_env&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// Replaces the engine for one test.
class scoped_runner {
 public:
  explicit scoped_runner(engine_runner runner) : previous_(set_engine_runner(std::move(runner))) {}
  ~scoped_runner() { set_engine_runner(previous_); }
  scoped_runner(const scoped_runner&) = delete;
  scoped_runner& operator=(const scoped_runner&) = delete;

 private:
  engine_runner previous_;
};

void write_text(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ComparisonTest : public CoreTest {
 protected:
  void SetUp() override {
    fs::create_directory(temp.dir() / "tmp");
    tmp_ = std::make_unique<scoped_env>("TMP", (temp.dir() / "tmp").c_str());
  }
  void load(std::string_view one, std::string_view two) {
    file1 = temp.write_file("one.txt", one).string();
    file2 = temp.write_file("two.txt", two).string();
    ASSERT_TRUE(load_file_into_side(pane::left, file1));
    ASSERT_TRUE(load_file_into_side(pane::right, file2));
  }
  bool tmp_is_empty() const { return fs::is_empty(temp.dir() / "tmp"); }

  std::string file1, file2;
  std::unique_ptr<scoped_env> tmp_;
};

TEST_F(ComparisonTest, DifferentFilesGiveBlocks) {
  load("a\nb\nc\n", "a\nB\nc\nd\n");
  top_row = 2;
  run_comparison();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(not_compared, 0);
  ASSERT_TRUE(sides_have_blocks());
  EXPECT_EQ(count_ranges(left_side.line_ranges), 2u);
  EXPECT_EQ((*left_side.line_ranges)[0].first, 2);
  EXPECT_EQ((*left_side.filler_ranges)[1].first, 4);  // 3a4: one filler after left line 3
  EXPECT_EQ(total_rows, 4);
  EXPECT_EQ(top_row, 2);  // a comparison keeps the top row
  EXPECT_TRUE(tmp_is_empty());
}

TEST_F(ComparisonTest, IdenticalFilesSayItAndLeaveNoLists) {
  load("same\n", "same\r\n");
  install_difference_text("1c1\n");  // an earlier result that must go
  not_compared = 1;
  run_comparison();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Files are identical");
  EXPECT_EQ(messages[0].kind, message_kind::Info);
  EXPECT_FALSE(left_side.line_ranges.has_value());
  EXPECT_EQ(not_compared, 0);
  EXPECT_TRUE(tmp_is_empty());
}

TEST_F(ComparisonTest, AMissingOrEmptySideComparesNothing) {
  file1 = temp.write_file("one.txt", "a\n").string();
  ASSERT_TRUE(load_file_into_side(pane::left, file1));
  int runs = 0;
  scoped_runner runner([&](const auto&, const auto*) {
    ++runs;
    return 2;
  });
  run_comparison();
  ASSERT_TRUE(load_file_into_side(pane::right, temp.write_file("empty.txt", "").string()));
  run_comparison();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(not_compared, 1);
  EXPECT_EQ(host.range, 1);  // only the scroll range is recomputed
}

TEST_F(ComparisonTest, DiffComparesWhatIsOnDiskNow) {
  load("a\nb\n", "a\nb\n");
  write_text(file1, "a\nchanged\nb\n");
  run_comparison();
  ASSERT_TRUE(sides_have_blocks());
  EXPECT_EQ(left_side.line_count, 3);
  EXPECT_EQ(left_side.lines[1], "changed");
  EXPECT_EQ(total_rows, 3);
}

// A clock far enough ahead that every file just written counts as settled.
timespec settled_clock() {
  timespec now{};
  (void)::clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec += 60;
  return now;
}

class scoped_clock {
 public:
  explicit scoped_clock(wall_clock clock) : previous_(set_wall_clock(clock)) {}
  ~scoped_clock() { set_wall_clock(previous_); }
  scoped_clock(const scoped_clock&) = delete;
  scoped_clock& operator=(const scoped_clock&) = delete;

 private:
  wall_clock previous_;
};

// Rewrites the file in place with text of the same size and puts its modification time
// back, as an editor keeping times or an archiver would.
void rewrite_keeping_times(const std::string& path, std::string_view text) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_EQ(text.size(), static_cast<std::size_t>(before.st_size));
  write_text(path, text);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(ComparisonTest, AFileWrittenJustNowCarriesNoStateToTrust) {
  const std::string path = temp.write_file("fresh.txt", "a\n").string();
  std::error_code error;
  // Times this young might be shared by a change made in the same clock step.
  EXPECT_FALSE(read_text_lines(path, error)->identity.has_value());
  const scoped_clock later(settled_clock);
  const auto text = read_text_lines(path, error);
  ASSERT_TRUE(text->identity.has_value());
  EXPECT_EQ(current_identity(path), text->identity);
}

TEST_F(ComparisonTest, AFileAsItWasReadIsComparedWithoutReadingItAgain) {
  const scoped_clock later(settled_clock);
  load("a\nb\n", "a\nc\n");
  const char* const shown_left = left_side.lines[0].data();
  const char* const shown_right = right_side.lines[0].data();
  run_comparison();
  ASSERT_TRUE(sides_have_blocks());
  EXPECT_EQ(left_side.lines[0].data(), shown_left);
  EXPECT_EQ(right_side.lines[0].data(), shown_right);
  EXPECT_EQ((*left_side.line_ranges)[0].first, 2);
}

// Whatever happened to file 2 after File 2, Diff compares what is on disk now or, when
// that cannot be read, changes nothing; the times of the load never stand in for a read.
TEST_F(ComparisonTest, AFileChangedSinceItWasLoadedIsReadAgain) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::vector<std::string> shown;  // empty: the reload fails
  } cases[] = {
      {"rewritten, times put back",
       [](const fs::path& p) { rewrite_keeping_times(p.string(), "a\nd\n"); },
       {"a", "d"}},
      {"replaced by another file",
       [](const fs::path& p) {
         write_text(p.string() + ".new", "a\ne\n");
         fs::rename(p.string() + ".new", p);
       },
       {"a", "e"}},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, 2); }, {"a"}},
      {"deleted", [](const fs::path& p) { fs::remove(p); }, {}},
      {"a folder now",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       {}},
      {"a FIFO now",
       [](const fs::path& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const scoped_clock later(settled_clock);
    if (fs::is_directory(temp.dir() / "two.txt")) fs::remove(temp.dir() / "two.txt");
    if (fs::is_fifo(temp.dir() / "two.txt")) fs::remove(temp.dir() / "two.txt");
    load("a\nb\n", "a\nc\n");
    run_comparison();
    ASSERT_TRUE(sides_have_blocks());
    (*left_side.line_ranges)[0].selected = 1;
    c.change(file2);
    messages.clear();
    run_comparison();
    if (c.shown.empty()) {
      // The box names the file and the system's reason on a second line.
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_TRUE(messages[0].text.starts_with("Error opening file\n" + file2 + ": "))
          << messages[0].text;
      ASSERT_TRUE(sides_have_blocks());
      EXPECT_EQ((*left_side.line_ranges)[0].selected, 1);
      EXPECT_EQ(right_side.lines.to_strings(), (std::vector<std::string>{"a", "c"}));
    } else {
      EXPECT_EQ(right_side.lines.to_strings(), c.shown);
      EXPECT_EQ(not_compared, 0);
      ASSERT_TRUE(sides_have_blocks());
      EXPECT_EQ((*left_side.line_ranges)[0].selected, 0);
    }
  }
}

TEST_F(ComparisonTest, AKeptFileChangedWhileTheEngineReadItChangesNothing) {
  const scoped_clock later(settled_clock);
  load("a\nb\n", "a\nc\n");
  scoped_runner runner([&](const std::vector<std::string>& arguments, const auto*) {
    rewrite_keeping_times(file1, "a\nx\n");
    write_text(arguments[arguments.size() - 3], "2c2\n");
    return 1;
  });
  run_comparison();
  EXPECT_EQ(message_texts(),
            std::vector<std::string>{
                "The files changed while they were compared; please run Diff again"});
  EXPECT_FALSE(sides_have_blocks());
  EXPECT_EQ(not_compared, 1);
  EXPECT_EQ(left_side.lines.to_strings(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ComparisonTest, TheEngineGetsAbsoluteNamesAndAPrivateOutput) {
  load("a\n", "b\n");
  std::vector<std::string> seen;
  fs::perms folder_perms{};
  bool output_existed = true;
  scoped_runner runner([&](const std::vector<std::string>& arguments, const auto*) {
    seen = arguments;
    const fs::path output = arguments[arguments.size() - 3];
    folder_perms = fs::status(output.parent_path()).permissions();
    output_existed = fs::exists(output);
    write_text(output.string(), "1c1\n< a\n---\n> b\n");
    return 1;
  });
  const fs::path old_dir = fs::current_path();
  fs::current_path(temp.dir());
  left_side.path = "-x.txt";  // relative, and looks like an option
  fs::rename(file1, temp.dir() / "-x.txt");
  compress_spaces = true;
  run_comparison();
  fs::current_path(old_dir);
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
            (std::vector<std::string>{"diff", "-s", "-a", "-w", "-o"}));
  EXPECT_EQ(fs::path(seen[5]).filename(), "diff0.$$$");
  EXPECT_EQ(fs::path(seen[5]).parent_path().parent_path(), temp.dir() / "tmp");
  EXPECT_EQ(folder_perms, fs::perms::owner_all);
  EXPECT_FALSE(output_existed);
  EXPECT_EQ(seen[6], (temp.dir() / "-x.txt").string());
  EXPECT_EQ(seen[7], file2);
  EXPECT_TRUE(sides_have_blocks());
  EXPECT_TRUE(tmp_is_empty());
}

TEST_F(ComparisonTest, EngineTroubleChangesNothing) {
  const struct {
    const char* name;
    int result;
    const char* output;  // null: no file written
    std::vector<std::string> messages;
  } cases[] = {
      // An unreadable input: the engine reports it and writes nothing.
      {"no output", 2, nullptr, {"Could not open temporary file"}},
      // A full disk: part of the hunks, then result 2 after the engine's own message.
      {"partial output", 2, "1c1\n< a\n", {}},
      {"blocks beyond the files",
       1,
       "7c7\n",
       {"The files changed while they were compared; please run Diff again"}},
      {"garbage", 1, "12\n", {"The files changed while they were compared; please run Diff again"}},
  };
  load("a\nb\n", "x\nb\n");
  install_difference_text("2c2\n");
  (*right_side.line_ranges)[0].selected = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    scoped_runner runner([&](const std::vector<std::string>& arguments, const auto*) {
      if (c.output != nullptr) write_text(arguments[arguments.size() - 3], c.output);
      return c.result;
    });
    host.repaints = 0;
    run_comparison();
    EXPECT_EQ(message_texts(), c.messages);
    ASSERT_TRUE(sides_have_blocks());
    EXPECT_EQ((*left_side.line_ranges)[0].first, 2);
    EXPECT_EQ((*right_side.line_ranges)[0].selected, 1);
    EXPECT_EQ(host.repaints, 0);
    EXPECT_TRUE(tmp_is_empty());
  }
}

TEST_F(ComparisonTest, NoTemporaryFolderNoEngine) {
  load("a\n", "b\n");
  tmp_.reset();
  const scoped_env missing("TMP", (temp.dir() / "no-such-folder").c_str());
  run_comparison();
  EXPECT_EQ(message_texts(), std::vector<std::string>{"tempnam: can't create file name "});
  EXPECT_EQ(not_compared, 1);
}

TEST_F(ComparisonTest, ACancelledRunChangesNothing) {
  load("a\nb\n", "a\nc\n");
  std::atomic<bool> cancel{false};
  scoped_runner runner([&](const std::vector<std::string>& arguments, const auto*) {
    write_text(arguments[arguments.size() - 3], "2c2\n");
    cancel = true;  // the user pressed Cancel while the engine ran
    return 2;
  });
  comparison_outcome outcome = compare_files(make_comparison_request(), &cancel);
  EXPECT_EQ(outcome.status, comparison_status::cancelled);
  install_comparison(std::move(outcome));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(sides_have_blocks());
  EXPECT_EQ(not_compared, 1);
  EXPECT_TRUE(tmp_is_empty());
  // A flag already set runs nothing at all.
  EXPECT_EQ(compare_files(make_comparison_request(), &cancel).status, comparison_status::cancelled);
}

TEST_F(ComparisonTest, TheRealEngineWritesNothingForAnUnreadableFile) {
  // What the merge tool relies on: an input the engine cannot open leaves no output file.
  std::error_code error;
  const auto folder = private_temp_folder::create(error);
  ASSERT_TRUE(folder) << error.message();
  const std::string output = folder->output_path().string();
  const std::string present = temp.write_file("present.txt", "a\n").string();
  EXPECT_EQ(
      call_engine(engine_arguments(output, (temp.dir() / "missing.txt").string(), present, false),
                  nullptr),
      2);
  EXPECT_FALSE(fs::exists(output));
  // And an output that cannot be written (a full disk) gives 2 as well.
  const std::string other = temp.write_file("other.txt", "b\n").string();
  EXPECT_EQ(call_engine(engine_arguments("/dev/full", present, other, false), nullptr), 2);
}

TEST(TempFolder, FollowsTmpThenTmpdir) {
  const scoped_env tmp("TMP", "");
  {
    const scoped_env tmpdir("TMPDIR", "/var/tmp");
    EXPECT_EQ(temp_parent_folder(), "/var/tmp");
  }
  {
    const scoped_env tmpdir("TMPDIR", nullptr);
    EXPECT_EQ(temp_parent_folder(), "/tmp");
    const scoped_env somewhere("TMP", "/somewhere");
    EXPECT_EQ(temp_parent_folder(), "/somewhere");
  }
}

}  // namespace
}  // namespace twincal
