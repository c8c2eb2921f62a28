// Long random sequences of operations on a piece file against a plain byte vector that
// does the same thing the obvious way. After every step the list must hold its
// invariants; after every Flush the disk file, and a fresh open of it, must hold the
// vector's bytes.
#include <random>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "octiva/tests/piece_file_fixtures.h"

namespace octiva {

using plat::testkit::read_file;
using plat::testkit::TempHome;

namespace {

void expect_invariants(const CPieceFile& file) {
  std::int64_t sum = 0;
  for (const FilePiece& piece : file.Pieces()) {
    ASSERT_EQ(piece.start, sum) << "gap or overlap in " << piece_shape(file);
    if (file.Pieces().size() > 1 || file.GetLength() > 0) {
      ASSERT_GT(piece.length, 0) << "empty piece in " << piece_shape(file);
    }
    if (!piece.in_file) {
      ASSERT_NE(piece.buffer, nullptr);
    }
    sum += piece.length;
  }
  ASSERT_EQ(sum, file.GetLength());
  ASSERT_LE(file.GetPosition(), file.GetLength());
}

bool any_moved(const CPieceFile& file) {
  for (const FilePiece& piece : file.Pieces())
    if (piece.in_file && piece.start != piece.file_offset) return true;
  return false;
}

struct ByteModel {
  std::vector<std::uint8_t> bytes;
  std::int64_t position = 0;
};

void run_operations(unsigned seed, std::size_t initial_size, int steps) {
  SCOPED_TRACE("seed " + std::to_string(seed) + ", size " + std::to_string(initial_size));
  TempHome temp;
  std::mt19937 random(seed);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  ByteModel model{counting_bytes(initial_size), 0};
  const std::string path = temp.write_file("doc.bin", as_string(model.bytes)).string();
  auto file = std::make_unique<CPieceFile>();
  ASSERT_TRUE(file->Open(path, open_read_write));

  for (int step = 0; step < steps; ++step) {
    const auto length = static_cast<std::int64_t>(model.bytes.size());
    // Mostly small counts, sometimes ones that span several pieces or the whole file.
    auto count = [&] { return pick(0, 5) == 0 ? pick(0, 9000) : pick(0, 40); };
    switch (pick(0, 9)) {
      case 0:
      case 1: {  // Seek, sometimes outside the data
        const std::int64_t target = pick(-3, length + 3);
        if (target < 0 || target > length) {
          EXPECT_THROW(file->Seek(target, CFile::begin), CFileException);
        } else {
          ASSERT_EQ(file->Seek(target, CFile::begin), target);
          model.position = target;
        }
        break;
      }
      case 2: {  // Read
        const std::int64_t n = count();
        std::vector<std::uint8_t> got(static_cast<std::size_t>(n));
        const std::uint32_t read = file->Read(got.data(), static_cast<std::uint32_t>(n));
        const std::int64_t expect = std::min(n, length - model.position);
        ASSERT_EQ(read, expect);
        ASSERT_TRUE(
            std::equal(got.begin(), got.begin() + expect, model.bytes.begin() + model.position));
        model.position += expect;
        break;
      }
      case 3:
      case 4: {  // Write, sometimes past the end
        const std::int64_t n = count();
        std::vector<std::uint8_t> run(static_cast<std::size_t>(n));
        for (auto& b : run) b = static_cast<std::uint8_t>(pick(0, 255));
        const std::int64_t fits = std::min(n, length - model.position);
        std::copy(run.begin(), run.begin() + fits, model.bytes.begin() + model.position);
        if (fits < n) {
          EXPECT_THROW(file->Write(run.data(), static_cast<std::uint32_t>(n)), CFileException);
        } else {
          file->Write(run.data(), static_cast<std::uint32_t>(n));
        }
        model.position += fits;
        break;
      }
      case 5:
      case 6: {  // Insert: only in front of an existing byte
        const auto n = static_cast<std::int32_t>(count());
        const auto value = static_cast<std::uint8_t>(pick(0, 255));
        file->InsertBytes(n, value);
        if (model.position < length)
          model.bytes.insert(model.bytes.begin() + model.position, static_cast<std::size_t>(n),
                             value);
        break;
      }
      case 7:
      case 8: {  // Delete up to count bytes
        const auto n = static_cast<std::int32_t>(count());
        file->DeleteBytes(n);
        const std::int64_t gone = std::min<std::int64_t>(n, length - model.position);
        model.bytes.erase(model.bytes.begin() + model.position,
                          model.bytes.begin() + model.position + gone);
        break;
      }
      case 9: {  // Flush, then reopen now and then
        struct stat before {};
        ::stat(path.c_str(), &before);
        const bool in_place = !any_moved(*file);
        file->Flush();
        struct stat after {};
        ::stat(path.c_str(), &after);
        ASSERT_EQ(in_place, before.st_ino == after.st_ino)
            << "a save without moved bytes writes in place, any other rewrites";
        ASSERT_EQ(read_file(path), as_string(model.bytes));
        if (!in_place) {
          ASSERT_EQ(file->GetPosition(), 0);
        }
        model.position = file->GetPosition();
        if (pick(0, 2) == 0) {
          file = std::make_unique<CPieceFile>();
          ASSERT_TRUE(file->Open(path, open_read_write));
          model.position = 0;
        }
        break;
      }
    }
    expect_invariants(*file);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(file->GetLength(), static_cast<std::int64_t>(model.bytes.size()));
  }
  ASSERT_EQ(read_all(*file), model.bytes);
  file->Flush();
  file.reset();
  CPieceFile reopened;
  ASSERT_TRUE(reopened.Open(path, open_read_write));
  EXPECT_EQ(read_all(reopened), model.bytes);
  // Nothing but the document is left in the folder: every rewrite removed its temporary.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp.dir())) {
    if (entry.path().filename() != "home") ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(PieceFileProperty, RandomOperationsMatchAByteVector) {
  const std::size_t sizes[] = {0, 1, 100, 4095, 4097, 20000};
  for (unsigned seed = 1; seed <= 24; ++seed) {
    run_operations(seed, sizes[seed % std::size(sizes)], 400);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

}  // namespace octiva
