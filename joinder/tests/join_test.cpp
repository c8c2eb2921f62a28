#include "joinder/core/join.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace joinder {
namespace {

namespace fs = std::filesystem;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

std::vector<fs::path> leftovers(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(temp_prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

std::string pattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245U + 12345U;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

class Join : public TempHomeTest {};

TEST_F(Join, TheTargetHoldsTheSourcesBytesInOrderEvenWhenItIsOneOfThem) {
  const std::string first = pattern(5 * 1024 * 1024 + 3, 1);  // more than any copy buffer
  const std::string second = "second\r\n\x1a";
  const std::string third = pattern(4096, 3);
  const auto a = temp.write_file("a.bin", first);
  const auto b = temp.write_file("b.bin", second);
  const auto empty = temp.write_file("empty.bin", "");
  const auto c = temp.write_file("c.bin", third);
  chmod(a.c_str(), 0640);

  const JoinOutcome outcome = join_into(a, {a, b, empty, c});
  EXPECT_EQ(outcome.kind, JoinOutcome::Kind::Joined) << outcome.error.message();
  EXPECT_EQ(read_file(a), first + second + third);
  struct stat info {};
  ASSERT_EQ(stat(a.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640U);
  EXPECT_TRUE(leftovers(temp.dir()).empty());

  const auto fresh = temp.dir() / "new.bin";
  EXPECT_EQ(join_into(fresh, {empty, b}).kind, JoinOutcome::Kind::Joined);
  EXPECT_EQ(read_file(fresh), second);
}

TEST_F(Join, ATargetInAMissingFolderCreatesNothing) {
  const auto a = temp.write_file("a", "1");
  const JoinOutcome outcome = join_into(temp.dir() / "no such folder" / "out", {a, a});
  EXPECT_EQ(outcome.kind, JoinOutcome::Kind::TempNotCreated);
  EXPECT_FALSE(fs::exists(temp.dir() / "no such folder"));
}

TEST_F(Join, ASourceThatIsNotARegularFileIsRefusedBeforeAnythingIsWritten) {
  const auto a = temp.write_file("a", "keep");
  const auto fifo = temp.dir() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(temp.dir() / "folder");
  for (const fs::path& odd : {fifo, temp.dir() / "folder", temp.dir() / "missing"}) {
    const JoinOutcome outcome = join_into(a, {a, odd});
    EXPECT_EQ(outcome.kind, JoinOutcome::Kind::SourceRefused) << odd;
    EXPECT_EQ(outcome.path, odd);
    EXPECT_EQ(read_file(a), "keep");
    EXPECT_TRUE(leftovers(temp.dir()).empty());
  }
}

TEST_F(Join, ASourceAnotherProgramHoldsStopsTheJoinAndLeavesTheTarget) {
  const auto a = temp.write_file("a", "target");
  const auto held = temp.write_file("held", "busy");
  const int fd = open(held.c_str(), O_RDWR);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const JoinOutcome outcome = join_into(a, {a, held});
  close(fd);
  EXPECT_EQ(outcome.kind, JoinOutcome::Kind::AppendFailed);
  EXPECT_EQ(outcome.path, held);
  EXPECT_EQ(read_file(a), "target");
  EXPECT_TRUE(leftovers(temp.dir()).empty());
}

TEST_F(Join, FailuresOnTheWayKeepTheTargetAndOnlyARenameFailureKeepsTheTemporaryFile) {
  struct Case {
    const char* name;
    plat::ReplacementFaults faults;
    JoinOutcome::Kind expected;
    bool temporary_kept;
  };
  const std::vector<Case> cases{
      {"second copy fails", {.fail_write_at = 2}, JoinOutcome::Kind::AppendFailed, false},
      {"sync fails", {.fail_sync = true}, JoinOutcome::Kind::SyncFailed, false},
      {"rename fails", {.fail_rename = true}, JoinOutcome::Kind::RenameFailed, true},
  };
  for (const auto& c : cases) {
    const auto a = temp.write_file("a", "one");
    const auto b = temp.write_file("b", "two");
    JoinOutcome outcome;
    {
      plat::ScopedReplacementFaults faults(c.faults);
      outcome = join_into(a, {a, b});
    }
    EXPECT_EQ(outcome.kind, c.expected) << c.name;
    EXPECT_EQ(read_file(a), "one") << c.name;
    const auto left = leftovers(temp.dir());
    if (c.temporary_kept) {
      ASSERT_EQ(left.size(), 1U) << c.name;
      EXPECT_EQ(outcome.path, left[0]);
      EXPECT_EQ(read_file(left[0]), "onetwo");
      fs::remove(left[0]);
    } else {
      EXPECT_TRUE(left.empty()) << c.name;
    }
    if (c.expected == JoinOutcome::Kind::AppendFailed) {
      EXPECT_EQ(outcome.path, b);
    }
  }
}

}  // namespace
}  // namespace joinder
