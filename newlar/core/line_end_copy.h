#pragma once
// The copy itself: every LF (0x0A) gets a CR (0x0D) in front of it, whatever byte came
// before, and every other byte is copied unchanged. Nothing is added at the end.

#include <cstddef>
#include <cstdio>
#include <functional>

namespace newlar {

enum class CopyResult { Done, ReadFailed, WriteFailed };

// The copy reads this many bytes at a time. The rule looks at one byte only, so the block
// boundaries never change the output; the tests use the size to put LFs right on them.
inline constexpr std::size_t kCopyBlockSize = std::size_t{1024} * 1024;

// Takes each expanded block in turn; false when it could not be written.
using BlockSink = std::function<bool(const char* data, std::size_t size)>;

// Copies `in` to `out` until the end of `in`. A failed read stops the copy with what was
// written so far handed on; a failed write stops it at once.
CopyResult copy_with_crlf(std::FILE* in, const BlockSink& out);

// The same into a stream, which is flushed at the end.
CopyResult copy_with_crlf(std::FILE* in, std::FILE* out);

}  // namespace newlar
