#include <sys/stat.h>

#include <gtest/gtest.h>

#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::read_file;
using plat::testkit::TempHomeTest;

namespace {

class PieceFileTest : public TempHomeTest {
 protected:
  std::string make(const std::vector<std::uint8_t>& bytes, const char* name = "data.bin") {
    return temp.write_file(name, as_string(bytes)).string();
  }
};

TEST_F(PieceFileTest, EmptyFileIsOnePieceAndRefusesWrites) {
  CPieceFile file;
  ASSERT_TRUE(file.Open(make({}), open_read_write));
  EXPECT_EQ(piece_shape(file), "f0+0@0");
  EXPECT_EQ(file.GetLength(), 0);
  std::uint8_t byte = 1;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  try {
    file.Write(&byte, 1);
    FAIL() << "a write into empty data must fail";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::endOfFile);
    EXPECT_EQ(e.message(),
              "An attempt was made to access " + file.GetFilePath() + " past its end.");
  }
  file.InsertBytes(5, 0xAA);  // nothing to insert in front of
  EXPECT_EQ(file.GetLength(), 0);
}

TEST_F(PieceFileTest, OverwritingOneByteConvertsA4096ByteBlockAndSavesInPlace) {
  auto bytes = counting_bytes(100000);
  const std::string path = make(bytes);
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  file.Seek(50000, CFile::begin);
  const std::uint8_t x = 0x5A;
  file.Write(&x, 1);
  EXPECT_EQ(file.GetPosition(), 50001);
  EXPECT_EQ(piece_shape(file), "f0+50000@0 m50000+4096 f54096+45904@54096");
  struct stat before {};
  ::stat(path.c_str(), &before);
  file.Flush();
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino) << "saving without moved bytes must write in place";
  bytes[50000] = x;
  EXPECT_EQ(read_file(path), as_string(bytes));
  EXPECT_EQ(read_all(file), bytes);
}

TEST_F(PieceFileTest, OverwritingInTheLast100BytesMakesAPieceOfExactlyThoseBytes) {
  CPieceFile file;
  ASSERT_TRUE(file.Open(make(counting_bytes(10000)), open_read_write));
  file.Seek(-100, CFile::end);
  const std::uint8_t x[3] = {1, 2, 3};
  file.Write(x, 3);
  EXPECT_EQ(piece_shape(file), "f0+9900@0 m9900+100");
}

TEST_F(PieceFileTest, LaterWritesIntoAConvertedBlockOnlyCopy) {
  CPieceFile file;
  ASSERT_TRUE(file.Open(make(counting_bytes(20000)), open_read_write));
  const std::uint8_t x = 9;
  file.Seek(0, CFile::begin);
  file.Write(&x, 1);
  file.Seek(4095, CFile::begin);
  file.Write(&x, 1);
  EXPECT_EQ(piece_shape(file), "m0+4096 f4096+15904@4096");
  // A write across the block's end converts the next block as well.
  std::vector<std::uint8_t> run(10, 7);
  file.Seek(4090, CFile::begin);
  file.Write(run.data(), 10);
  EXPECT_EQ(piece_shape(file), "m0+4096 m4096+4096 f8192+11808@8192");
}

TEST_F(PieceFileTest, InsertThenDeleteOfTheSameBytesSavesInPlace) {
  auto bytes = counting_bytes(30000);
  const std::string path = make(bytes);
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  file.Seek(1000, CFile::begin);
  file.InsertBytes(10, 0xEE);
  EXPECT_EQ(file.GetPosition(), 1000);
  EXPECT_EQ(piece_shape(file), "f0+1000@0 m1000+10 f1010+29000@1000");
  file.DeleteBytes(10);
  EXPECT_EQ(piece_shape(file), "f0+1000@0 f1000+29000@1000");
  struct stat before {};
  ::stat(path.c_str(), &before);
  file.Flush();
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(read_file(path), as_string(bytes));
}

TEST_F(PieceFileTest, DeletingAcrossPiecesDropsTheEmptiedOnes) {
  auto bytes = counting_bytes(20000);
  CPieceFile file;
  ASSERT_TRUE(file.Open(make(bytes), open_read_write));
  const std::uint8_t x = 0x11;
  file.Seek(5000, CFile::begin);
  file.Write(&x, 1);  // f0+5000 m5000+4096 f9096+...
  file.Seek(4000, CFile::begin);
  file.DeleteBytes(6000);
  EXPECT_EQ(piece_shape(file), "f0+4000@0 f4000+10000@10000");
  bytes[5000] = x;
  bytes.erase(bytes.begin() + 4000, bytes.begin() + 10000);
  EXPECT_EQ(read_all(file), bytes);
}

TEST_F(PieceFileTest, AWritePastTheEndKeepsWhatFitsAndFails) {
  auto bytes = counting_bytes(100);
  CPieceFile file;
  ASSERT_TRUE(file.Open(make(bytes), open_read_write));
  file.Seek(98, CFile::begin);
  const std::uint8_t run[4] = {0xA0, 0xA1, 0xA2, 0xA3};
  EXPECT_THROW(file.Write(run, 4), CFileException);
  EXPECT_EQ(file.GetLength(), 100);
  bytes[98] = 0xA0;
  bytes[99] = 0xA1;
  EXPECT_EQ(read_all(file), bytes);
}

TEST_F(PieceFileTest, SeekAllowsTheLengthButNotBeyond) {
  CPieceFile file;
  ASSERT_TRUE(file.Open(make(counting_bytes(64)), open_read_write));
  EXPECT_EQ(file.Seek(64, CFile::begin), 64);
  EXPECT_EQ(file.Seek(-64, CFile::current), 0);
  EXPECT_EQ(file.Seek(0, CFile::end), 64);
  for (auto [offset, from] :
       {std::pair{65, 0}, std::pair{-1, 0}, std::pair{1, 2}, std::pair{0, 7}}) {
    try {
      file.Seek(offset, from);
      ADD_FAILURE() << "seek " << offset << " from " << from << " succeeded";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::badSeek);
      EXPECT_EQ(e.message(), "Seek failed on " + file.GetFilePath());
    }
  }
  EXPECT_EQ(file.GetPosition(), 64) << "a refused seek leaves the position";
}

TEST_F(PieceFileTest, ReadOnlyDocumentRefusesEveryChange) {
  const std::string path = make(counting_bytes(64));
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read));
  EXPECT_TRUE(file.IsReadOnly());
  static const std::uint8_t x = 1;
  const std::string denied = "Access to " + path + " was denied.";
  for (auto change :
       {+[](CPieceFile& f) { f.Write(&x, 1); }, +[](CPieceFile& f) { f.InsertBytes(1, 0); },
        +[](CPieceFile& f) { f.DeleteBytes(1); }}) {
    try {
      change(file);
      ADD_FAILURE() << "a read-only document changed";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::accessDenied);
      EXPECT_EQ(e.message(), denied);
    }
  }
  file.Flush();  // does nothing
  EXPECT_EQ(read_file(path), as_string(counting_bytes(64)));
}

TEST_F(PieceFileTest, DeletingTheTailShortensTheFileOnSave) {
  auto bytes = counting_bytes(10000);
  const std::string path = make(bytes);
  CPieceFile file;
  ASSERT_TRUE(file.Open(path, open_read_write));
  const std::uint8_t x = 0x42;
  file.Seek(9990, CFile::begin);
  file.Write(&x, 1);  // the tail becomes a memory piece: no file piece moves below
  file.Seek(9995, CFile::begin);
  file.DeleteBytes(5);
  file.Flush();
  bytes[9990] = x;
  bytes.resize(9995);
  EXPECT_EQ(read_file(path), as_string(bytes));

  file.Seek(9000, CFile::begin);
  file.DeleteBytes(995);  // a file piece ending early, no byte moved
  file.Flush();
  bytes.resize(9000);
  EXPECT_EQ(read_file(path), as_string(bytes));
}

TEST_F(PieceFileTest, AFileHeldByAnotherCannotBeOpened) {
  const std::string path = make(counting_bytes(10));
  CPieceFile first;
  ASSERT_TRUE(first.Open(path, open_read_write));
  CPieceFile second;
  CFileException error;
  EXPECT_FALSE(second.Open(path, open_read_write, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  EXPECT_FALSE(second.Open(path, open_read, &error));
  EXPECT_FALSE(second.IsOpen());
}

TEST_F(PieceFileTest, FilesOf2GiBOrMoreAreRefusedNamingTheFile) {
  const std::string path = make({});
  ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 31), 0);
  CPieceFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(path, open_read_write, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileTooLarge);
  EXPECT_NE(error.message().find(path), std::string::npos);

  ASSERT_EQ(::truncate(path.c_str(), (std::int64_t{1} << 31) - 1), 0);
  ASSERT_TRUE(file.Open(path, open_read_write));
  EXPECT_EQ(file.GetLength(), 0x7FFFFFFF);
  EXPECT_THROW(file.InsertBytes(1, 0), CFileException) << "the document cannot grow past 2^31 - 1";
}

}  // namespace

}  // namespace octiva

namespace octiva {
namespace {

// Only regular files open; nothing special may block the program before a window shows.
TEST_F(PieceFileTest, SpecialFilesAreRefusedWithoutBlocking) {
  const std::string fifo = (temp.dir() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, temp.dir().string(), std::string("/dev/null")}) {
    for (unsigned flags : {open_read_write, open_read}) {
      CPieceFile file;
      CFileException error;
      EXPECT_FALSE(file.Open(path, flags, &error)) << path;
      EXPECT_EQ(error.m_cause, CFileException::notRegularFile) << path;
      EXPECT_EQ(error.message(), path + " is not a regular file: only files can be opened.");
    }
  }
}

}  // namespace
}  // namespace octiva
