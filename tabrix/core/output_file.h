#pragma once
// An output file that replaces its target only when complete: the field list and the
// extract are written through it, so a full disk or a failed write leaves an earlier file
// of that name as it was. Failures throw EInOutError naming the file and the reason.

#include <filesystem>
#include <memory>
#include <string_view>

namespace tabrix {

class OutputFile {
 public:
  // Refuses (EInOutError) a destination that is the file open as `dataFileFd` (same device
  // and inode; -1 for none), which the replacement would otherwise swap away under the
  // viewer.
  OutputFile(const std::filesystem::path& path, int dataFileFd);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view data);
  // Names the complete file; until then the target is untouched.
  void Commit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tabrix
