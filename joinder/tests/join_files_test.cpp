// What the user is told when a join fails.

#include <filesystem>

#include <gtest/gtest.h>

#include "joinder/ui/join_files.h"
#include "plat/replacement_file.h"
#include "scripted_user.h"
#include "temp_home.h"

namespace joinder {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class JoinFiles : public TempHomeTest {
 protected:
  plat::testing::ScriptedUser user;
  QWidget owner;
};

TEST_F(JoinFiles, EachFailureHasItsBox) {
  const auto a = temp.write_file("a", "A");
  const auto b = temp.write_file("b", "B");
  struct Case {
    const char* name;
    std::string target;
    std::vector<std::string> files;
    QString text;
    QString caption;
  };
  const std::string missing_source = (temp.dir() / "gone").string();
  const auto stopped_at = [&a](const std::string& file, const char* reason) {
    return QString::fromStdString(file + "\n\nThe files could not be joined into " + a.string() +
                                  ".\n" + reason);
  };
  const std::vector<Case> cases{
      {"missing folder",
       (temp.dir() / "nowhere" / "out").string(),
       {a.string(), b.string()},
       "Failed to create temporary file.\n\nThe directory path may be invalid, you may not have "
       "access to that directory, or the disk may be full.",
       "Joinder"},
      {"missing source",
       a.string(),
       {a.string(), missing_source, b.string()},
       stopped_at(missing_source, "No such file or directory"),
       "Failed to Concatenate File"},
      {"folder source",
       a.string(),
       {a.string(), temp.dir().string()},
       stopped_at(temp.dir().string(), "not a regular file"),
       "Failed to Concatenate File"},
  };
  for (const auto& c : cases) {
    user.answer_message(plat::MessageAnswer::Ok);
    join_files(&owner, {c.files, c.target});
    ASSERT_FALSE(user.message_boxes().empty()) << c.name;
    EXPECT_EQ(user.message_boxes().back().text, c.text) << c.name;
    EXPECT_EQ(user.message_boxes().back().caption, c.caption) << c.name;
    EXPECT_EQ(user.message_boxes().back().owner, &owner) << c.name;
    EXPECT_EQ(read_file(a), "A");
  }
}

TEST_F(JoinFiles, ARenameFailureNamesTheTemporaryFileThatStays) {
  const auto a = temp.write_file("a", "A");
  const auto b = temp.write_file("b", "B");
  user.answer_message(plat::MessageAnswer::Ok);
  {
    plat::ScopedReplacementFaults faults({.fail_rename = true});
    join_files(&owner, {{a.string(), b.string()}, a.string()});
  }
  ASSERT_EQ(user.message_boxes().size(), 1U);
  const auto& box = user.message_boxes()[0];
  EXPECT_EQ(box.text,
            "Failed to rename temporary file to required name. The temporary file still exists");
  const fs::path kept = box.caption.toStdString();
  EXPECT_EQ(kept.parent_path(), temp.dir());
  EXPECT_EQ(kept.filename().string().substr(0, 3), "Ulv");
  EXPECT_EQ(read_file(kept), "AB");
  EXPECT_EQ(read_file(a), "A");
}

// A disk that fills up while the join writes: the box names the file being joined (or the
// target when the last sync fails), then the target and the reason, and the target and its
// folder stay as they were.
TEST_F(JoinFiles, AFullDiskOnTheWayKeepsTheTargetAndLeavesNoTemporaryFile) {
  const auto a = temp.write_file("a", "A");
  const auto b = temp.write_file("b", "B");
  struct Case {
    const char* name;
    plat::ReplacementFaults faults;
    fs::path named;
  };
  // Each small source is one piece and one final read: data calls 1-2 are a's, 3-4 b's.
  const std::vector<Case> cases{{"first file", {.fail_write_at = 1}, a},
                                {"second file", {.fail_write_at = 3}, b},
                                {"last sync", {.fail_sync = true}, a}};
  for (const auto& c : cases) {
    user.answer_message(plat::MessageAnswer::Ok);
    {
      plat::ScopedReplacementFaults faults(c.faults);  // ENOSPC
      join_files(&owner, {{a.string(), b.string()}, a.string()});
    }
    ASSERT_FALSE(user.message_boxes().empty()) << c.name;
    EXPECT_EQ(user.message_boxes().back().text,
              QString::fromStdString(c.named.string() + "\n\nThe files could not be joined into " +
                                     a.string() + ".\nNo space left on device"))
        << c.name;
    EXPECT_EQ(user.message_boxes().back().caption, "Failed to Concatenate File") << c.name;
    EXPECT_EQ(read_file(a), "A") << c.name;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(temp.dir())) entries.push_back(entry.path());
    EXPECT_EQ(entries.size(), 2U) << c.name;  // a and b only
  }
}

TEST_F(JoinFiles, ASuccessfulJoinSaysNothing) {
  const auto a = temp.write_file("a", "A");
  const auto b = temp.write_file("b", "B");
  join_files(&owner, {{b.string(), a.string(), b.string()}, (temp.dir() / "out").string()});
  EXPECT_TRUE(user.message_boxes().empty());
  EXPECT_EQ(read_file(temp.dir() / "out"), "BAB");
}

}  // namespace
}  // namespace joinder
