#pragma once
// The copy itself: every LF (0x0A) gets a CR (0x0D) in front of it, whatever byte came
// before, and every other byte is copied unchanged. Nothing is added at the end.

#include <cstddef>
#include <cstdio>

namespace newlar {

enum class CopyResult { Done, ReadFailed, WriteFailed };

// The copy reads this many bytes at a time. The rule looks at one byte only, so the block
// boundaries never change the output; the tests use the size to put LFs right on them.
inline constexpr std::size_t kCopyBlockSize = std::size_t{256} * 1024;

// Copies `in` to `out` until the end of `in` and flushes `out`. A failed read stops the
// copy with what was written so far left in place; so does a failed write.
CopyResult copy_with_crlf(std::FILE* in, std::FILE* out);

}  // namespace newlar
