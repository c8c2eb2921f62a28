#pragma once
// Scratch streams for the tests that call the converter's logic directly.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace newlar::testing {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// An anonymous file holding `bytes`, positioned at its start.
inline FilePtr stream_with(std::string_view bytes) {
  FilePtr file(std::tmpfile());
  EXPECT_TRUE(file);
  if (!file) return file;
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
  std::rewind(file.get());
  return file;
}

// Everything in `file` from its start.
inline std::string contents_of(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string bytes;
  char chunk[64 * 1024];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  return bytes;
}

}  // namespace newlar::testing
