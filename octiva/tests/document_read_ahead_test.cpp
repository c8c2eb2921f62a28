// Blocks read ahead on worker threads against the document's own Read, over every kind of
// piece, and the cases where the reading stops early.
#include <algorithm>
#include <random>

#include <unistd.h>

#include <gtest/gtest.h>

#include "octiva/core/document_read_ahead.h"
#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::TempHomeTest;

namespace {

std::vector<std::uint8_t> read_range(CPieceFile& file, const BlockRange& range) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(range.end - range.begin));
  file.Seek(range.begin, CFile::begin);
  out.resize(file.Read(out.data(), static_cast<std::uint32_t>(out.size())));
  return out;
}

class DocumentReadAheadTest : public TempHomeTest {
 protected:
  CPieceFile file;
};

TEST_F(DocumentReadAheadTest, BlocksHoldWhatTheDocumentReadsWithAndWithoutWorkers) {
  const std::string path = temp.write_file("data.bin", as_string(counting_bytes(600000))).string();
  ASSERT_TRUE(file.Open(path, open_read_write));
  // An overwrite kept in the history, then a rewrite: undoing it puts back a piece that
  // reads the replaced file.
  const std::uint8_t x = 0xAB;
  file.History().Record(file, 300000, 1, 1, {300000, 300000}, true);
  file.Seek(300000, CFile::begin);
  file.Write(&x, 1);
  file.Seek(0, CFile::begin);
  file.InsertBytes(7, 0x11);
  file.Flush();
  ASSERT_TRUE(file.History().Undo(file));
  ASSERT_TRUE(std::any_of(file.Pieces().begin(), file.Pieces().end(),
                          [](const FilePiece& p) { return p.source != nullptr; }));
  // Memory pieces among the file pieces.
  for (int at : {5, 70000, 131071, 450000}) {
    file.Seek(at, CFile::begin);
    file.InsertBytes(3, 0xEE);
  }
  // A memory piece of bytes that differ, held by a copy (as a history step holds it) and
  // then cut in two: the second half starts inside the block they all share.
  const std::vector<std::uint8_t> typed = counting_bytes(20000);
  file.Seek(200000, CFile::begin);
  file.InsertBytes(20000, 0);
  file.Seek(200000, CFile::begin);
  file.Write(typed.data(), 20000);
  const std::vector<FilePiece> held = file.CopyRange(200000, 20000);
  file.Seek(210000, CFile::begin);
  file.DeleteBytes(10);
  ASSERT_TRUE(std::any_of(file.Pieces().begin(), file.Pieces().end(),
                          [](const FilePiece& p) { return !p.in_file && p.buffer_offset > 0; }));
  std::mt19937 random(11);
  std::vector<BlockRange> blocks;
  for (int i = 0; i < 60; ++i) {
    const auto begin = static_cast<std::int64_t>(random() % file.GetLength());
    const std::int64_t end = std::min<std::int64_t>(begin + 1 + random() % 70000, file.GetLength());
    blocks.push_back({begin, end});
  }
  blocks.push_back({0, file.GetLength()});
  for (int workers : {0, 1, 3}) {
    DocumentReadAhead reader(file, blocks, workers);
    for (const BlockRange& block : blocks) {
      ASSERT_TRUE(reader.HasNext());
      const std::span<const std::uint8_t> bytes = reader.Next();
      ASSERT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), read_range(file, block))
          << workers << " workers, [" << block.begin << ", " << block.end << ")";
    }
    EXPECT_FALSE(reader.HasNext());
  }
}

TEST_F(DocumentReadAheadTest, ADiskFileCutShortGivesShortBlocks) {
  const std::string path = temp.write_file("data.bin", as_string(counting_bytes(400000))).string();
  ASSERT_TRUE(file.Open(path, open_read_write));
  // Another program ignores the advisory lock and cuts the file short.
  ASSERT_EQ(::truncate(path.c_str(), 250000), 0);
  const std::vector<BlockRange> blocks{{0, 200000}, {200000, 300000}, {300000, 400000}};
  for (int workers : {0, 2}) {
    DocumentReadAhead reader(file, blocks, workers);
    EXPECT_EQ(reader.Next().size(), 200000u) << workers;
    EXPECT_EQ(reader.Next().size(), 50000u) << workers;
    EXPECT_EQ(reader.Next().size(), 0u) << workers;
  }
}

TEST_F(DocumentReadAheadTest, AReaderLeftWithBlocksToGoEndsItsWorkers) {
  const std::string path = temp.write_file("data.bin", as_string(counting_bytes(1 << 20))).string();
  ASSERT_TRUE(file.Open(path, open_read));
  std::vector<BlockRange> blocks(5000);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto begin = static_cast<std::int64_t>(i) * 64;
    blocks[i] = {begin, begin + 4096};
  }
  for (int taken : {0, 3, 40}) {
    DocumentReadAhead reader(file, blocks, 3);
    for (int i = 0; i < taken; ++i) reader.Next();
    // Escape: the reader goes with most of its blocks unread, and must not hang.
  }
}

}  // namespace

}  // namespace octiva
