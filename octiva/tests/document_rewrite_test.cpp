#include <algorithm>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "octiva/core/document_rewrite.h"
#include "octiva/tests/piece_file_fixtures.h"
#include "plat/replacement_file.h"

namespace octiva {

using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

namespace {

// File times come from a clock that advances in ticks of a few milliseconds: a write in
// the same tick as the last one leaves the times as they were.
void wait_until_the_clock_passes_the_times_of(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const auto ns = [](const struct timespec& t) {
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
  };
  const std::int64_t latest = std::max(ns(st.st_mtim), ns(st.st_ctim));
  struct timespec now {};
  do {
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  } while (ns(now) <= latest);
}

class OctivaRewriteTest : public TempHomeTest {
 protected:
  std::size_t files_in_folder() const {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.dir()))
      if (entry.path().filename() != "home") ++n;
    return n;
  }

  // The save is refused because another program changed `path`, saying so by its name.
  static void ExpectSaveRefusedAsChangedElsewhere(CPieceFile& file, const std::string& path,
                                                  const char* what) {
    try {
      file.Flush();
      ADD_FAILURE() << what << ": saved";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::fileChangedElsewhere) << what;
      EXPECT_NE(e.message().find(path + " was removed, replaced or changed by another program"),
                std::string::npos)
          << e.message();
    }
  }

  // A Save As to a new name writes exactly `edited`.
  void ExpectSaveAsRescues(CPieceFile& file, const std::vector<std::uint8_t>& edited,
                           const char* what) {
    const std::string rescue = (temp.dir() / "rescue.bin").string();
    std::error_code ignored;
    replace_with_document(file, rescue, 0644).close(ignored);
    EXPECT_EQ(read_file(rescue), as_string(edited)) << what << ": Save As rescues them";
  }
};

TEST_F(OctivaRewriteTest, MovedBytesRewriteThroughATemporaryKeepingThePermissionBits) {
  auto bytes = counting_bytes(70000);
  const std::string path = temp.write_file("data.bin", as_string(bytes)).string();
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  struct stat before {};
  ::stat(path.c_str(), &before);

  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  file.Seek(0, CFile::begin);
  file.InsertBytes(3, 0xCC);
  file.Flush();

  bytes.insert(bytes.begin(), 3, 0xCC);
  EXPECT_EQ(read_file(path), as_string(bytes));
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(files_in_folder(), 1u);
  EXPECT_EQ(piece_shape(file), "f0+70003@0") << "the list starts afresh over the new file";
  EXPECT_EQ(file.GetPosition(), 0);

  // The new file is held again: a second opener is refused, later edits land in it.
  CPieceFile second;
  EXPECT_FALSE(second.Open(path, open_read));
  const std::uint8_t x = 0x01;
  file.Seek(1, CFile::begin);
  file.Write(&x, 1);
  file.Flush();
  bytes[1] = x;
  EXPECT_EQ(read_file(path), as_string(bytes));
}

TEST_F(OctivaRewriteTest, AFailedRewriteLeavesTheOriginalAndNoTemporary) {
  struct Case {
    const char* what;
    plat::ReplacementFaults faults;
    CFileException::Cause cause;
  } cases[] = {
      {"the disk fills on the first copy", {1, false, false, ENOSPC}, CFileException::diskFull},
      {"the disk fills on a later write", {3, false, false, ENOSPC}, CFileException::diskFull},
      {"the sync fails", {0, true, false, EIO}, CFileException::hardIO},
      {"the rename fails", {0, false, true, EACCES}, CFileException::accessDenied},
  };
  for (const Case& c : cases) {
    // Several of the copy's blocks, so that it takes several data calls.
    auto bytes = counting_bytes(300000);
    const std::string path = temp.write_file("data.bin", as_string(bytes)).string();
    CPieceFile file;
    ASSERT_TRUE(file.Open(path, open_read_write));
    // Memory and file pieces in turn.
    for (int at : {10, 30000, 60000}) {
      file.Seek(at, CFile::begin);
      file.InsertBytes(2, 0xEE);
    }
    file.Seek(20, CFile::begin);
    const std::vector<std::uint8_t> edited = read_all(file);
    file.Seek(20, CFile::begin);
    {
      plat::ScopedReplacementFaults faults(c.faults);
      try {
        file.Flush();
        ADD_FAILURE() << c.what << ": the rewrite cannot have succeeded";
      } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, c.cause) << c.what;
        EXPECT_EQ(e.m_strFileName, path) << c.what;
      }
    }
    EXPECT_EQ(read_file(path), as_string(bytes)) << c.what;
    EXPECT_EQ(files_in_folder(), 1u) << c.what << ": nothing is left beside it";
    // The document is as it was: the edits still there, the position kept, saving works.
    EXPECT_EQ(file.GetPosition(), 20) << c.what;
    EXPECT_EQ(read_all(file), edited) << c.what;
    file.Flush();
    EXPECT_EQ(read_file(path), as_string(edited)) << c.what;
  }
}

TEST_F(OctivaRewriteTest, ReplaceWithDocumentWritesANewFileWithTheGivenMode) {
  auto bytes = counting_bytes(200000);
  const std::string source_path = temp.write_file("source.bin", as_string(bytes)).string();
  CPieceFile source;
  ASSERT_TRUE(source.Open(source_path, open_read_write));
  // Memory and file pieces that begin, end and straddle the copy's block boundaries.
  for (const auto& [at, count] : {std::pair{0, 1}, {65535, 2}, {131072, 70000}, {199990, 5}}) {
    source.Seek(at, CFile::begin);
    source.InsertBytes(count, 0xEE);
    bytes.insert(bytes.begin() + at, static_cast<std::size_t>(count), 0xEE);
  }
  source.Seek(65536, CFile::begin);
  source.DeleteBytes(3);
  bytes.erase(bytes.begin() + 65536, bytes.begin() + 65539);
  source.Seek(123, CFile::begin);
  const std::string target = (temp.dir() / "copy.bin").string();
  plat::SharedFile written = replace_with_document(source, target, 0604);
  EXPECT_TRUE(written.writable());
  EXPECT_EQ(read_file(target), as_string(bytes));
  EXPECT_EQ(source.GetPosition(), 123) << "the copy leaves the document where it was";
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(OctivaRewriteTest, ACopyFromADiskFileCutShortFailsAndMakesNoFile) {
  const std::string source_path =
      temp.write_file("source.bin", as_string(counting_bytes(300000))).string();
  CPieceFile source;
  ASSERT_TRUE(source.Open(source_path, open_read_write));
  source.Seek(0, CFile::begin);
  source.InsertBytes(1, 0);
  // Another program ignores the advisory lock and cuts the file short: a Save As must not
  // write what is left as if it were the whole document.
  ASSERT_EQ(::truncate(source_path.c_str(), 100000), 0);
  const std::string target = (temp.dir() / "copy.bin").string();
  try {
    replace_with_document(source, target, 0600);
    ADD_FAILURE() << "a short copy must not make the file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::endOfFile);
    EXPECT_EQ(e.m_strFileName, source_path);
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(OctivaRewriteTest, ALinkedDocumentIsRewrittenWhereTheLinkPoints) {
  auto bytes = counting_bytes(300);
  const std::string real = temp.write_file("real.bin", as_string(bytes)).string();
  const std::string link = (temp.dir() / "link.bin").string();
  std::filesystem::create_symlink(real, link);
  CPieceFile file;
  ASSERT_TRUE(file.Open(link, open_read_write));
  file.Seek(0, CFile::begin);
  file.DeleteBytes(1);
  file.Flush();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  bytes.erase(bytes.begin());
  EXPECT_EQ(read_file(real), as_string(bytes));
}

}  // namespace

namespace {

TEST_F(OctivaRewriteTest, ARewriteThatCannotReadEveryByteFailsAndKeepsNoTemporary) {
  auto bytes = counting_bytes(10000);
  const std::string path = temp.write_file("data.bin", as_string(bytes)).string();
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  file.Seek(0, CFile::begin);
  file.InsertBytes(1, 0);
  // Another program ignores the advisory lock and cuts the file short.
  ASSERT_EQ(::truncate(path.c_str(), 5000), 0);
  try {
    file.Flush();
    ADD_FAILURE() << "a short copy must not replace the file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileChangedElsewhere);
  }
  EXPECT_EQ(read_file(path).size(), 5000u) << "the file on disk is not replaced";
  EXPECT_EQ(files_in_folder(), 1u);
}

// Another program removes, replaces or shortens the file behind the advisory lock: no
// save may write into it (in place or by a rewrite), the edits stay, and a later Save As
// can still rescue them.
TEST_F(OctivaRewriteTest, NoSaveGoesIntoAFileChangedElsewhere) {
  struct Case {
    const char* what;
    bool rewrite;    // an insert moves bytes: the save is a rewrite
    bool rescuable;  // the bytes are still there to copy
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"removed, in place", false, true, [](const std::string& p) { ::unlink(p.c_str()); }},
      {"removed, rewrite", true, true, [](const std::string& p) { ::unlink(p.c_str()); }},
      {"shortened, in place", false, false,
       [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 100), 0); }},
      {"replaced, in place", false, true,
       [this](const std::string& p) {
         const auto other = temp.write_file("other.bin", std::string(1910, 'x'));
         ASSERT_EQ(::rename(other.c_str(), p.c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    const std::string path = temp.write_file("data.bin", as_string(counting_bytes(1910))).string();
    CPieceFile file;
    ASSERT_TRUE(file.Open(path, open_read_write)) << c.what;
    file.Seek(1900, CFile::begin);
    if (c.rewrite) file.InsertBytes(1, 0x99);
    const std::uint8_t byte = 0x99;
    file.Write(&byte, 1);
    const std::vector<std::uint8_t> edited = read_all(file);
    c.change(path);
    const std::string after_change = read_file(path);
    ExpectSaveRefusedAsChangedElsewhere(file, path, c.what);
    EXPECT_EQ(read_file(path), after_change) << c.what << ": the file is not touched";
    if (!c.rescuable) continue;  // the bytes under the file pieces are gone
    EXPECT_EQ(read_all(file), edited) << c.what << ": the edits stay";
    ExpectSaveAsRescues(file, edited, c.what);
  }
}

// Another program writes one byte inside the block the editor holds in memory, keeping
// the size: the save is refused instead of writing the stale block back over that byte,
// both for the first save and for one after an earlier save of ours.
TEST_F(OctivaRewriteTest, NoSaveGoesIntoAFileRewrittenElsewhereAtTheSameSize) {
  struct Case {
    const char* what;
    bool rewrite;     // an insert moves bytes: the save is a rewrite
    bool saved_once;  // our own save comes between the open and the other program's write
  } cases[] = {
      {"in place, since the open", false, false},
      {"rewrite, since the open", true, false},
      {"in place, since our save", false, true},
      {"rewrite, since our save", true, true},
  };
  for (const Case& c : cases) {
    const std::string path = temp.write_file("data.bin", as_string(counting_bytes(8192))).string();
    CPieceFile file;
    ASSERT_TRUE(file.Open(path, open_read_write)) << c.what;
    const std::uint8_t byte = 0x99;
    if (c.saved_once) {
      file.Seek(4000, CFile::begin);
      file.Write(&byte, 1);
      file.Flush();
    }
    file.Seek(0, CFile::begin);
    file.Write(&byte, 1);  // brings offsets 0..4095 into memory
    if (c.rewrite) {
      file.Seek(0, CFile::begin);
      file.InsertBytes(1, 0x99);
    }
    const std::vector<std::uint8_t> edited = read_all(file);

    // The other writer ignores the advisory lock and changes offset 20, once the clock the
    // file system stamps files with has passed the file's last times.
    wait_until_the_clock_passes_the_times_of(path);
    const int other = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::pwrite(other, "\xEE", 1, 20), 1);
    ::close(other);
    const std::string after_change = read_file(path);
    ASSERT_EQ(after_change.size(), 8192u) << c.what;

    ExpectSaveRefusedAsChangedElsewhere(file, path, c.what);
    EXPECT_EQ(read_file(path), after_change) << c.what << ": the other program's byte stays";
    EXPECT_EQ(read_all(file), edited) << c.what << ": the edits stay";
    ExpectSaveAsRescues(file, edited, c.what);
  }
}

}  // namespace

namespace {

TEST_F(OctivaRewriteTest, ARewriteWhoseFolderIsGoneFailsAndTheDocumentStaysUsable) {
  auto bytes = counting_bytes(3000);
  std::filesystem::create_directory(temp.dir() / "a");
  const std::string path = temp.write_file("a/data.bin", as_string(bytes)).string();
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  file.Seek(100, CFile::begin);
  file.DeleteBytes(10);
  std::filesystem::rename(temp.dir() / "a", temp.dir() / "b");
  EXPECT_THROW(file.Flush(), CFileException);
  EXPECT_EQ(read_file(temp.dir() / "b" / "data.bin"), as_string(bytes));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.dir() / "b"),
                          std::filesystem::directory_iterator()),
            1);
  bytes.erase(bytes.begin() + 100, bytes.begin() + 110);
  EXPECT_EQ(read_all(file), bytes) << "the edits are still in the document";
  std::filesystem::rename(temp.dir() / "b", temp.dir() / "a");
  file.Flush();
  EXPECT_EQ(read_file(path), as_string(bytes));
}

}  // namespace

}  // namespace octiva
