#include "joinder/core/join.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "temp_home.h"
#include "without_root.h"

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
      // Each source is one piece and one final read: the third data call is the second file's.
      {"second file's copy fails", {.fail_write_at = 3}, JoinOutcome::Kind::AppendFailed, false},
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

// A file of just over one piece: 64 MiB of zeros (sparse) and a tail that marks its end.
fs::path two_piece_file(const plat::testkit::TempHome& temp, const char* name) {
  auto path = temp.write_file(name, "");
  fs::resize_file(path, std::uintmax_t{64} * 1024 * 1024);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  std::fputs("TAIL", file);
  std::fclose(file);
  return path;
}

TEST_F(Join, ReportsProgressAfterEachPieceAndStopsWhenAsked) {
  const auto big = two_piece_file(temp, "big");
  const auto small = temp.write_file("small", "12345");
  const auto target = temp.write_file("target", "old");
  std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
  const auto outcome =
      join_into(target, {big, small}, [&](std::uint64_t done, std::uint64_t total) {
        calls.emplace_back(done, total);
        return true;
      });
  ASSERT_EQ(outcome.kind, JoinOutcome::Kind::Joined);
  const std::uint64_t total = std::uint64_t{64} * 1024 * 1024 + 4 + 5;
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected{
      {std::uint64_t{64} * 1024 * 1024, total}, {total - 5, total}, {total, total}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(fs::file_size(target), total);

  temp.write_file("target", "old");
  const auto stopped =
      join_into(target, {big, small}, [](std::uint64_t, std::uint64_t) { return false; });
  EXPECT_EQ(stopped.kind, JoinOutcome::Kind::Cancelled);
  EXPECT_EQ(read_file(target), "old");
  EXPECT_TRUE(leftovers(temp.dir()).empty());
}

TEST_F(Join, ASourceChangedDuringTheJoinGivesTheBytesItHasThen) {
  struct Case {
    const char* name;
    std::uintmax_t resize_to;  // after the first piece; 0: append instead
    std::uintmax_t expected_size;
  };
  const std::uintmax_t piece = std::uintmax_t{64} * 1024 * 1024;
  for (const Case c :
       {Case{"shortened", piece + 2, piece + 2}, Case{"lengthened", 0, piece + 4 + 6}}) {
    const auto big = two_piece_file(temp, "big");
    const auto target = temp.dir() / "target";
    bool changed = false;
    const auto outcome = join_into(target, {big}, [&](std::uint64_t, std::uint64_t) {
      if (std::exchange(changed, true)) return true;
      if (c.resize_to != 0) {
        fs::resize_file(big, c.resize_to);
      } else {
        std::FILE* file = std::fopen(big.c_str(), "ab");
        std::fputs("-MORE-", file);
        std::fclose(file);
      }
      return true;
    });
    ASSERT_EQ(outcome.kind, JoinOutcome::Kind::Joined) << c.name << outcome.error.message();
    EXPECT_EQ(fs::file_size(target), c.expected_size) << c.name;
    EXPECT_EQ(read_file(target), read_file(big)) << c.name;
  }
}

// Another program that keeps lengthening a source (a log being written) must not hold
// the join for ever: the growth keeps coming as pieces the user is told about and can stop.
TEST_F(Join, ASourceThatKeepsGrowingCanBeStopped) {
  const auto big = two_piece_file(temp, "big");
  const auto target = temp.write_file("target", "old");
  const std::uintmax_t piece = std::uintmax_t{64} * 1024 * 1024;
  int calls = 0;
  const auto outcome = join_into(target, {big}, [&](std::uint64_t, std::uint64_t) {
    fs::resize_file(big, fs::file_size(big) + piece);  // a whole piece more each time
    return ++calls < 4;
  });
  EXPECT_EQ(outcome.kind, JoinOutcome::Kind::Cancelled);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(read_file(target), "old");
  EXPECT_TRUE(leftovers(temp.dir()).empty());
}

// Runs `work` as a user without write permission on `folder` and returns its exit status:
// as "nobody" in a child when we are root (permission bits do not stop root), else here.
// -1 when neither is possible.
int without_write_permission(const fs::path& folder, const std::function<int()>& work) {
  // Root's own folder: others may look, never write; our own one: nobody writes.
  chmod(folder.c_str(), geteuid() == 0 ? 0755 : 0555);
  const auto status = plat::testkit::run_without_root(work);
  chmod(folder.c_str(), 0755);
  return status.value_or(-1);
}

TEST_F(Join, AFolderWeMayNotWriteGetsNoTemporaryFileAndKeepsTheTarget) {
  const auto a = temp.write_file("a", "one");
  const auto b = temp.write_file("b", "two");
  chmod(a.c_str(), 0666);  // the target itself is writable: only the folder is not
  for (const fs::path& target : {a, temp.dir() / "new"}) {
    const int status = without_write_permission(temp.dir(), [&] {
      const JoinOutcome outcome = join_into(target, {a, b});
      return outcome.kind == JoinOutcome::Kind::TempNotCreated ? 0 : 1;
    });
    if (status < 0) GTEST_SKIP() << "cannot run as a user without write permission";
    EXPECT_EQ(status, 0) << target;
    EXPECT_EQ(read_file(a), "one");
    EXPECT_FALSE(fs::exists(temp.dir() / "new"));
    EXPECT_TRUE(leftovers(temp.dir()).empty());
  }
}

// Sources that are the target under another name: each is read whole before the rename,
// so the target holds the old bytes wherever they come from.
TEST_F(Join, ASourceThatIsTheTargetUnderAnotherNameGivesTheTargetsOldBytes) {
  struct Case {
    const char* name;
    bool symbolic;
  };
  for (const Case c : {Case{"hard link", false}, Case{"symbolic link", true}}) {
    const auto target = temp.write_file("target", "old;");
    const auto other = temp.write_file("other", "other;");
    const fs::path alias = temp.dir() / "alias";
    fs::remove(alias);
    if (c.symbolic) {
      fs::create_symlink(target, alias);
    } else {
      fs::create_hard_link(target, alias);
    }
    const JoinOutcome outcome = join_into(target, {other, alias, alias});
    ASSERT_EQ(outcome.kind, JoinOutcome::Kind::Joined) << c.name;
    EXPECT_EQ(read_file(target), "other;old;old;") << c.name;
    // The link keeps pointing at the target; the hard link keeps the old file.
    EXPECT_EQ(read_file(alias), c.symbolic ? "other;old;old;" : "old;") << c.name;
    EXPECT_TRUE(leftovers(temp.dir()).empty()) << c.name;
  }
  // The target named through a link is replaced where it lives; the link stays a link.
  const auto real = temp.write_file("real", "r;");
  const fs::path link = temp.dir() / "link to real";
  fs::create_symlink(real, link);
  ASSERT_EQ(join_into(link, {link, real}).kind, JoinOutcome::Kind::Joined);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(real), "r;r;");
}

TEST_F(Join, ASourceDeletedByAnotherProgramDuringTheJoinStillGivesAllItsBytes) {
  const auto big = two_piece_file(temp, "big");
  const std::string expected = read_file(big);
  const auto target = temp.dir() / "target";
  bool deleted = false;
  const auto outcome = join_into(target, {big}, [&](std::uint64_t, std::uint64_t) {
    if (!std::exchange(deleted, true)) fs::remove(big);
    return true;
  });
  ASSERT_EQ(outcome.kind, JoinOutcome::Kind::Joined) << outcome.error.message();
  EXPECT_FALSE(fs::exists(big));
  EXPECT_TRUE(read_file(target) == expected);
}

TEST_F(Join, AThousandSourcesJoinInOrder) {
  std::vector<fs::path> sources;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string bytes = std::to_string(i) + (i % 7 == 0 ? std::string() : pattern(i, i));
    sources.push_back(temp.write_file("part " + std::to_string(i), bytes));
    expected += bytes;
  }
  const auto target = temp.dir() / "joined";
  ASSERT_EQ(join_into(target, sources).kind, JoinOutcome::Kind::Joined);
  EXPECT_TRUE(read_file(target) == expected);
}

}  // namespace
}  // namespace joinder
