#include "newlar/core/line_end_copy.h"

#include <cstring>
#include <memory>

namespace newlar {

namespace {

// Expands one block into `out`, which has room for twice the block (every byte an LF).
// Returns the number of bytes stored.
std::size_t expand_block(const char* in, std::size_t size, char* out) {
  const char* p = in;
  const char* end = in + size;
  char* o = out;
  while (p < end) {
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* stop = found ? static_cast<const char*>(found) : end;
    std::size_t run = static_cast<std::size_t>(stop - p);
    std::memcpy(o, p, run);
    o += run;
    if (!found) break;
    *o++ = '\r';
    *o++ = '\n';
    p = stop + 1;
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace

CopyResult copy_with_crlf(std::FILE* in, const BlockSink& out) {
  // One allocation for both buffers; no need to clear them.
  std::unique_ptr<char[]> buffers(new char[3 * kCopyBlockSize]);
  char* in_block = buffers.get();
  char* out_block = buffers.get() + kCopyBlockSize;

  for (;;) {
    std::size_t got = std::fread(in_block, 1, kCopyBlockSize, in);
    if (got > 0) {
      std::size_t size = expand_block(in_block, got, out_block);
      if (!out(out_block, size)) return CopyResult::WriteFailed;
    }
    // fread delivers a short block only at the end of the input or on an error.
    if (got < kCopyBlockSize) break;
  }
  // Whatever was read is written before a read error is reported, so that the output
  // keeps everything that could be copied.
  return std::ferror(in) != 0 ? CopyResult::ReadFailed : CopyResult::Done;
}

CopyResult copy_with_crlf(std::FILE* in, std::FILE* out) {
  const CopyResult result = copy_with_crlf(in, [out](const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, out) == size;
  });
  if (result == CopyResult::WriteFailed) return result;
  if (std::fflush(out) != 0) return CopyResult::WriteFailed;
  return result;
}

}  // namespace newlar
