#include "newlar/core/line_end_copy.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace newlar {

namespace {

// Room past the end of an output block for the 16-byte stores below.
constexpr std::size_t kStoreSlack = 16;

// Expands one block into `out`, which has room for twice the block (every byte an LF) and
// kStoreSlack bytes more. Returns the number of bytes stored.
std::size_t expand_block(const char* in, std::size_t size, char* out) {
  const char* p = in;
  const char* end = in + size;
  char* o = out;
#if defined(__SSE2__)
  // Sixteen bytes at a time: stored whole, then, where an LF is among them, the bytes from
  // it on are written over by CR LF and what follows it. Loads stay 16 bytes short of the
  // end; the rest goes the plain way below.
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 32) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), chunk);
    if (mask == 0) {
      p += 16;
      o += 16;
      continue;
    }
    const auto at = static_cast<std::size_t>(__builtin_ctz(mask));
    o += at;
    *o++ = '\r';
    *o++ = '\n';
    p += at + 1;
  }
#endif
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

// Hands expanded blocks to a thread of its own that writes them, so that reading and
// expanding the next block overlaps the write of the last one. One block waits at most.
class BlockWriter {
 public:
  explicit BlockWriter(const BlockSink& out) : out_(out), thread_([this] { run(); }) {}
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  ~BlockWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  // Waits until the block handed on before is written; false once a write has failed.
  bool wait_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return data_ == nullptr; });
    return !failed_;
  }
  // Hands on a block, which must stay untouched until wait_idle() returns.
  void write(const char* data, std::size_t size) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      data_ = data;
      size_ = size;
    }
    changed_.notify_all();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return data_ != nullptr || ending_; });
      if (data_ == nullptr) return;
      const char* data = data_;
      const std::size_t size = size_;
      lock.unlock();
      const bool written = !failed_ && out_(data, size);
      lock.lock();
      if (!written) failed_ = true;
      data_ = nullptr;
      changed_.notify_all();
    }
  }

  const BlockSink& out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool failed_ = false;
  bool ending_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace

CopyResult copy_with_crlf(std::FILE* in, const BlockSink& out) {
  // One allocation for the input block and two output blocks (each twice the input, for
  // an input of LFs only, and the stores' slack); no need to clear them.
  constexpr std::size_t out_size = 2 * kCopyBlockSize + kStoreSlack;
  std::unique_ptr<char[]> buffers(new char[kCopyBlockSize + 2 * out_size]);
  char* in_block = buffers.get();
  char* out_blocks[2] = {in_block + kCopyBlockSize, in_block + kCopyBlockSize + out_size};
  int next = 0;
  BlockWriter writer(out);

  for (;;) {
    std::size_t got = std::fread(in_block, 1, kCopyBlockSize, in);
    if (got > 0) {
      std::size_t size = expand_block(in_block, got, out_blocks[next]);
      if (!writer.wait_idle()) return CopyResult::WriteFailed;
      writer.write(out_blocks[next], size);
      next = 1 - next;
    }
    // fread delivers a short block only at the end of the input or on an error.
    if (got < kCopyBlockSize) break;
  }
  if (!writer.wait_idle()) return CopyResult::WriteFailed;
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
