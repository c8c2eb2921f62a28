#include "plat/replacement_file.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "plat/open_regular.h"
#include "temp_home.h"

namespace {

using plat::ReplacementFaults;
using plat::ReplacementFile;
using plat::ScopedReplacementFaults;
using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

class Replacement : public TempHomeTest {
 protected:
  // The names in the scratch folder, so a leftover temporary file shows up.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temp.dir())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  static mode_t mode_of(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

TEST_F(Replacement, CommitReplacesTheTargetAndLeavesNothingElse) {
  const auto target = temp.write_file("doc.bin", "old contents, longer than the new");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out) << error.message();
  EXPECT_TRUE(out->temp_path().empty()) << "the data should be unnamed until the commit";
  EXPECT_EQ(names(), std::vector<std::string>{"doc.bin"});
  ASSERT_TRUE(out->write("new ", error));
  ASSERT_TRUE(out->write(std::string_view("data"), error));
  EXPECT_EQ(read_file(target), "old contents, longer than the new");
  ASSERT_TRUE(out->commit(plat::target_mode_or(out->target(), 0600), error)) << error.message();
  EXPECT_EQ(read_file(target), "new data");
  EXPECT_EQ(mode_of(target), 0640u);
  EXPECT_EQ(names(), std::vector<std::string>{"doc.bin"});
  EXPECT_EQ(out->size(), 8);
}

TEST_F(Replacement, WithoutCommitTheTargetStaysAndNothingIsLeft) {
  const auto target = temp.write_file("doc.bin", "old");
  std::error_code error;
  {
    auto out = ReplacementFile::create(target, error);
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write("new", error));
  }
  EXPECT_EQ(read_file(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"doc.bin"});
}

TEST_F(Replacement, WritesThroughALinkToWhatItNames) {
  std::filesystem::create_directory(temp.dir() / "real");
  const auto real = temp.write_file("real/data.txt", "old");
  const auto link = temp.dir() / "link.txt";
  ASSERT_EQ(::symlink("real/data.txt", link.c_str()), 0);
  // A link to a file not made yet makes that file.
  const auto dangling = temp.dir() / "dangling.txt";
  ASSERT_EQ(::symlink("real/later.txt", dangling.c_str()), 0);

  std::error_code error;
  for (const auto& [path, text] : {std::pair{link, "through link"}, {dangling, "made later"}}) {
    auto out = ReplacementFile::create(path, error);
    ASSERT_TRUE(out) << error.message();
    EXPECT_EQ(out->target().parent_path(), std::filesystem::canonical(temp.dir() / "real"));
    ASSERT_TRUE(out->write(text, error));
    ASSERT_TRUE(out->commit(0644, error)) << error.message();
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(read_file(real), "through link");
  EXPECT_EQ(read_file(temp.dir() / "real" / "later.txt"), "made later");
}

TEST_F(Replacement, OnlyARegularFileIsReplaced) {
  const auto fifo = temp.dir() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(temp.dir() / "folder");
  for (const auto& target : {fifo, temp.dir() / "folder"}) {
    std::error_code error;
    EXPECT_FALSE(ReplacementFile::create(target, error)) << target;
    EXPECT_EQ(error, plat::not_a_regular_file_error()) << target;
  }
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST_F(Replacement, NewFileGetsTheModeGiven) {
  const auto target = temp.dir() / "fresh.ini";
  EXPECT_EQ(plat::target_mode_or(target, 0604), 0604u);
  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->write("x=1\n", error));
  ASSERT_TRUE(out->commit(0604, error));
  EXPECT_EQ(mode_of(target), 0604u);
}

// Every failure a disk or a file system can produce on the way: the target keeps its old
// contents and nothing is left in the folder. Runs as root too, unlike permission tricks.
TEST_F(Replacement, InjectedFailuresKeepTheTargetAndLeaveNothing) {
  struct Case {
    const char* what;
    ReplacementFaults faults;
  };
  const Case cases[] = {
      {"disk full on the first write", {1, false, false, ENOSPC}},
      {"disk full on the third write", {3, false, false, ENOSPC}},
      {"I/O error on a copy", {2, false, false, EIO}},
      {"failing sync", {0, true, false, EIO}},
      {"failing rename", {0, false, true, EACCES}},
      {"failing rename across file systems", {0, false, true, EXDEV}},
  };
  const auto target = temp.write_file("doc.bin", "original");
  const auto source = temp.write_file("source", "0123456789");
  const int source_fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source_fd, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedReplacementFaults faults(c.faults);
    std::error_code error;
    auto out = ReplacementFile::create(target, error);
    ASSERT_TRUE(out) << error.message();
    const bool ok = out->write("new ", error) && out->copy_from(source_fd, 0, 10, error) &&
                    out->write(" end", error) && out->commit(0644, error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.value(), c.faults.error) << error.message();
    out.reset();
    EXPECT_EQ(read_file(target), "original");
    EXPECT_EQ(names(), (std::vector<std::string>{"doc.bin", "source"}));
  }
  ::close(source_fd);
}

TEST_F(Replacement, DataKeptForTheUserAfterAFailedCommitStays) {
  const auto target = temp.write_file("doc.bin", "original");
  ScopedReplacementFaults faults({0, false, true, EIO});
  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->write("joined", error));
  EXPECT_FALSE(out->commit(0640, error));
  EXPECT_EQ(error.value(), EIO);
  ASSERT_TRUE(out->keep_as("jnr", error)) << error.message();
  const auto kept = out->temp_path();
  out.reset();
  EXPECT_EQ(kept.parent_path(), std::filesystem::canonical(temp.dir()));
  const std::string name = kept.filename().string();
  ASSERT_EQ(name.size(), 11u) << name;  // jnr, four hex digits, .tmp
  EXPECT_EQ(name.substr(0, 3), "jnr");
  EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 3), 7u) << name;
  EXPECT_EQ(name.substr(7), ".tmp");
  EXPECT_EQ(mode_of(kept), 0640u);
  EXPECT_EQ(read_file(kept), "joined");
  EXPECT_EQ(read_file(target), "original");
}

TEST_F(Replacement, CopiesRangesAndStopsAtAShortSource) {
  std::string big(3 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  const auto source = temp.write_file("source", big);
  const auto target = temp.dir() / "out";
  const int source_fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source_fd, 0);
  ASSERT_EQ(::lseek(source_fd, 5, SEEK_SET), 5);

  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->copy_from(source_fd, 1, 1000, error)) << error.message();
  ASSERT_TRUE(out->write("|", error));
  ASSERT_TRUE(out->copy_from(source_fd, 4097, off_t{2} << 20, error)) << error.message();
  EXPECT_EQ(::lseek(source_fd, 0, SEEK_CUR), 5) << "copy_from moved the source's position";
  ASSERT_TRUE(out->commit(0644, error));
  EXPECT_EQ(read_file(target), big.substr(1, 1000) + "|" + big.substr(4097, 2 << 20));

  auto short_copy = ReplacementFile::create(temp.dir() / "short", error);
  ASSERT_TRUE(short_copy);
  EXPECT_FALSE(short_copy->copy_from(source_fd, off_t(big.size()) - 10, 20, error));
  EXPECT_EQ(error, plat::end_of_file_error());
  EXPECT_EQ(short_copy->size(), 10);
  ::close(source_fd);
}

TEST_F(Replacement, CopiesAPipeUntilItsEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string text = "from a pipe\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  const auto target = temp.dir() / "out";
  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->copy_until_eof(fds[0], error)) << error.message();
  ASSERT_TRUE(out->commit(0644, error));
  EXPECT_EQ(read_file(target), text);
  ::close(fds[0]);
}

TEST_F(Replacement, LargeWritesArriveWhole) {
  // Past several write-back stretches, in pieces that do not line up with them.
  std::string block(1'000'003, 'a');
  const auto target = temp.dir() / "big";
  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  for (int i = 0; i < 20; ++i) {
    block[0] = static_cast<char>('A' + i);
    ASSERT_TRUE(out->write(block, error));
  }
  ASSERT_TRUE(out->commit(0644, error));
  const std::string got = read_file(target);
  ASSERT_EQ(got.size(), 20 * block.size());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i) * block.size()], 'A' + i);
}

TEST_F(Replacement, CloseInBackgroundCloses) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  plat::close_in_background(fds[1]);
  char c = 0;
  EXPECT_EQ(::read(fds[0], &c, 1), 0) << "the write end never closed";  // waits for it
  ::close(fds[0]);
}

TEST_F(Replacement, LeftoversOfKilledWritersAreRemovedForTheirTargetOnly) {
  const auto target = temp.write_file("doc.bin", "x");
  for (const char* name : {".doc.bin.1A2B.tmp", ".doc.bin.F.tmp", ".doc.bin.notes.tmp",
                           ".doc.bin.tmp", ".other.bin.12.tmp", "doc.bin.1A2B.tmp"}) {
    temp.write_file(name, "left");
  }
  plat::remove_replacement_leftovers(target);
  EXPECT_EQ(names(),
            (std::vector<std::string>{".doc.bin.notes.tmp", ".doc.bin.tmp", ".other.bin.12.tmp",
                                      "doc.bin", "doc.bin.1A2B.tmp"}));
}

// A writer holds a shared lock on its data from creation to the end of its commit; a hidden
// name whose file someone still holds a lock on belongs to a live writer and stays. Every
// other hidden name of that form (six hex digits) goes with the next commit into the
// folder, whatever target it was for; a user's own names of another form stay.
TEST_F(Replacement, ACommitRemovesTheHiddenNamesOfDeadWritersOnly) {
  const auto target = temp.write_file("doc.bin", "old");
  const auto dead_here = temp.write_file(".doc.bin.00A1B2.tmp", "dead");
  const auto dead_other = temp.write_file(".notes.txt.C3D4E5.tmp", "dead");
  const auto live = temp.write_file(".notes.txt.0F0F0F.tmp", "live");
  const auto not_ours = temp.write_file(".notes.txt.draft.tmp", "user's");
  const auto not_our_length = temp.write_file(".notes.txt.1.tmp", "user's");
  const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0);

  std::error_code error;
  auto out = ReplacementFile::create(target, error);
  ASSERT_TRUE(out);
  // The data's lock is taken at creation: a remover cannot take it.
  const int other = ::open(("/proc/self/fd/" + std::to_string(out->fd())).c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(out->write("new", error));
  ASSERT_TRUE(out->commit(0644, error)) << error.message();
  // ... and released when the commit is done.
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  EXPECT_EQ(read_file(target), "new");
  EXPECT_EQ(names(), (std::vector<std::string>{".notes.txt.0F0F0F.tmp", ".notes.txt.1.tmp",
                                               ".notes.txt.draft.tmp", "doc.bin"}));
  ::close(held);
  // Once its writer is gone, the next commit takes it too.
  auto again = ReplacementFile::create(target, error);
  ASSERT_TRUE(again && again->write("newer", error) && again->commit(0644, error));
  EXPECT_EQ(names(),
            (std::vector<std::string>{".notes.txt.1.tmp", ".notes.txt.draft.tmp", "doc.bin"}));
}

TEST_F(Replacement, ABackupIsASecondNameOfTheTargetAndTheTargetNeverGoes) {
  const auto target = temp.write_file("out.txt", "current");
  const auto backup = temp.dir() / "out.txt.bak";
  std::error_code error;
  // No backup yet, then an older one replaced, then one that already is the target itself.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      std::filesystem::remove(backup);
      temp.write_file("out.txt.bak", "older");
    }
    ASSERT_TRUE(plat::link_as_backup(target, backup, error)) << error.message();
    EXPECT_EQ(read_file(target), "current");
    EXPECT_EQ(read_file(backup), "current");
    EXPECT_TRUE(std::filesystem::equivalent(target, backup));
    EXPECT_EQ(names(), (std::vector<std::string>{"out.txt", "out.txt.bak"}));
  }
  EXPECT_FALSE(plat::link_as_backup(temp.dir() / "missing", backup, error));
  EXPECT_EQ(error.value(), ENOENT);
  EXPECT_FALSE(plat::link_as_backup(temp.dir(), backup, error));
  EXPECT_EQ(error, plat::not_a_regular_file_error());
  EXPECT_EQ(read_file(backup), "current");
}

}  // namespace
