#pragma once
// An output file that replaces its target only when complete: the field list and the
// extract are written through it, so a full disk or a failed write leaves an earlier file
// of that name as it was. Failures throw EInOutError naming the file and the reason.
//
// The writes go to the file on a thread of their own, in the order given, while the
// caller prepares what comes next: a failed write is reported by the next Write or
// WriteBlock, or at the latest by Commit, and nothing after it is written.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tabrix {

class OutputFile {
 public:
  // Refuses (EInOutError) a destination that is the file open as `dataFileFd` (same device
  // and inode; -1 for none), which the replacement would otherwise swap away under the
  // viewer.
  OutputFile(const std::filesystem::path& path, int dataFileFd);
  // Without Commit: what was handed over and not yet written is dropped, and the target
  // stays as it was.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view data);
  // Hands over the first `size` bytes of `block` without copying them; `block` comes back
  // as another buffer (one written earlier, or a new empty one) for the caller to fill.
  // Waits while two blocks are already waiting.
  void WriteBlock(std::vector<char>& block, std::size_t size);
  // Waits for everything handed over to be written, then names the complete file; until
  // then the target is untouched.
  void Commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tabrix
