#include "newlar/core/line_end_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "stream_fixtures.h"
#include "temp_home.h"

namespace {

using newlar::CopyResult;
using newlar::kCopyBlockSize;
using newlar::testing::contents_of;
using newlar::testing::FilePtr;
using newlar::testing::stream_with;

// The rule the copy must match, one byte at a time.
std::string one_byte_at_a_time(std::string_view input) {
  std::string output;
  for (char byte : input) {
    if (byte == '\n') output += '\r';
    output += byte;
  }
  return output;
}

struct Copied {
  CopyResult result;
  std::string output;
};

Copied copy_bytes(std::string_view input) {
  FilePtr in = stream_with(input);
  FilePtr out = stream_with("");
  CopyResult result = newlar::copy_with_crlf(in.get(), out.get());
  return {result, contents_of(out.get())};
}

using namespace std::string_literals;

TEST(CopyWithCrlf, PutsCrBeforeEveryLfAndCopiesEverythingElse) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"\n", "\r\n"},
      {"one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n"},
      {"\n\n\n", "\r\n\r\n\r\n"},
      // The byte before an LF is never looked at: CR LF becomes CR CR LF.
      {"dos\r\nline\r\n", "dos\r\r\nline\r\r\n"},
      {"\r\r\n\n", "\r\r\r\n\r\n"},
      // A lone CR is just a byte.
      {"a\rb\r", "a\rb\r"},
      // No text mode anywhere: Ctrl-Z and NUL pass through, also next to an LF.
      {"x\x1ay\n\x1a"s, "x\x1ay\r\n\x1a"s},
      {"\0\n\0"s, "\0\r\n\0"s},
      // Nothing is added at the end.
      {"last line without end", "last line without end"},
  };
  for (const Case& c : cases) {
    Copied copied = copy_bytes(c.input);
    EXPECT_EQ(copied.result, CopyResult::Done);
    EXPECT_EQ(copied.output, c.expected) << "input: " << ::testing::PrintToString(c.input);
  }
}

// Input of `size` bytes of text with LFs at the given places.
std::string text_with_lfs_at(std::size_t size, std::initializer_list<std::size_t> places) {
  std::string text(size, 'x');
  for (std::size_t place : places) text[place] = '\n';
  return text;
}

TEST(CopyWithCrlf, BlockBoundariesDoNotShowInTheOutput) {
  const std::size_t b = kCopyBlockSize;
  const std::string inputs[] = {
      text_with_lfs_at(b - 1, {b - 2}),
      text_with_lfs_at(b, {0, b - 1}),
      text_with_lfs_at(b + 1, {b - 1, b}),
      text_with_lfs_at(b + 1, {b}),
      text_with_lfs_at(2 * b, {b - 1, b, b + 1, 2 * b - 1}),
      text_with_lfs_at(2 * b + 7, {2 * b}),
      "\r"s + text_with_lfs_at(b - 1, {b - 2}),  // CR at the end of a block, LF after it
      // Nothing but LFs: the expanded block is twice the size of the block read.
      std::string(3 * b, '\n'),
  };
  for (const std::string& input : inputs) {
    Copied copied = copy_bytes(input);
    EXPECT_EQ(copied.result, CopyResult::Done);
    EXPECT_TRUE(copied.output == one_byte_at_a_time(input))
        << "input of " << input.size() << " bytes, output of " << copied.output.size();
  }
}

TEST(CopyWithCrlf, LargeInputMatchesTheByteRule) {
  // Several blocks of bytes of every value, with LFs and CRs in runs and alone.
  std::string input(5 * kCopyBlockSize + 12345, '\0');
  std::uint32_t state = 2463534242u;
  for (char& byte : input) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    switch (state % 16) {
      case 0:
        byte = '\n';
        break;
      case 1:
        byte = '\r';
        break;
      default:
        byte = static_cast<char>(state >> 24);
    }
  }
  Copied copied = copy_bytes(input);
  EXPECT_EQ(copied.result, CopyResult::Done);
  EXPECT_TRUE(copied.output == one_byte_at_a_time(input));
}

// A stream that delivers `data` and then fails with an I/O error.
struct FailingSource {
  std::string data;
  std::size_t pos = 0;
};

FilePtr stream_failing_after(FailingSource& source) {
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buf, std::size_t size) -> ssize_t {
    auto* s = static_cast<FailingSource*>(cookie);
    if (s->pos == s->data.size()) {
      errno = EIO;
      return -1;
    }
    std::size_t n = std::min(size, s->data.size() - s->pos);
    s->data.copy(buf, n, s->pos);
    s->pos += n;
    return static_cast<ssize_t>(n);
  };
  return FilePtr(fopencookie(&source, "rb", io));
}

TEST(CopyWithCrlf, ReadErrorKeepsWhatWasCopied) {
  FailingSource source{"first\nsecond\r\nthird"};
  FilePtr in = stream_failing_after(source);
  ASSERT_TRUE(in);
  FilePtr out = stream_with("");
  EXPECT_EQ(newlar::copy_with_crlf(in.get(), out.get()), CopyResult::ReadFailed);
  EXPECT_EQ(contents_of(out.get()), "first\r\nsecond\r\r\nthird");
}

TEST(CopyWithCrlf, FolderAsInputIsAReadError) {
  // fopen opens a folder for reading on Linux; the first read fails. Permission bits
  // would not do, since the tests may run as root.
  plat::testkit::TempHome temp;
  FilePtr in(std::fopen(temp.dir().c_str(), "rb"));
  ASSERT_TRUE(in);
  FilePtr out = stream_with("");
  EXPECT_EQ(newlar::copy_with_crlf(in.get(), out.get()), CopyResult::ReadFailed);
  EXPECT_EQ(contents_of(out.get()), "");
}

TEST(CopyWithCrlf, FullDeviceIsAWriteError) {
  struct Case {
    std::size_t input_size;
    CopyResult expected;
  };
  // A short output sits in the stream's buffer until the final flush; a long one
  // fails in the middle of the copy. An empty one writes nothing and cannot fail.
  const Case cases[] = {
      {0, CopyResult::Done},
      {10, CopyResult::WriteFailed},
      {3 * kCopyBlockSize, CopyResult::WriteFailed},
  };
  for (const Case& c : cases) {
    FilePtr in = stream_with(text_with_lfs_at(c.input_size, {}));
    FilePtr out(std::fopen("/dev/full", "wb"));
    ASSERT_TRUE(out);
    EXPECT_EQ(newlar::copy_with_crlf(in.get(), out.get()), c.expected) << c.input_size << " bytes";
  }
}

}  // namespace
