#pragma once
// The framework's file class: a disk file opened with an access and a sharing mode,
// whose failures are raised as CFileException. Derived classes (the hex editor's piece
// file) override the data operations and keep the handle, the path and the open state.

#include <cstdint>
#include <optional>
#include <string>

#include "octiva/core/file_exception.h"
#include "plat/shared_file.h"

namespace octiva {

class CFile {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile() = default;

  // Opens `path`; on failure returns false and, when given, fills `error`.
  virtual bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);
  virtual std::int64_t Seek(std::int64_t offset, int from);
  virtual std::int64_t GetLength() const;
  virtual std::uint32_t Read(void* buffer, std::uint32_t count);
  virtual void Write(const void* buffer, std::uint32_t count);
  virtual void Flush();
  // Closes the handle; a failure of the close itself is raised.
  virtual void Close();
  // Closes without raising anything (for clean-up after an error).
  void Abort();

  bool IsOpen() const { return m_file.has_value(); }
  const std::string& GetFilePath() const { return m_strFileName; }
  // The read-only attribute of the file: no write permission bit is set.
  static bool HasReadOnlyAttribute(const std::string& path);

  static void Remove(const std::string& path);
  static void Rename(const std::string& from, const std::string& to);

 protected:
  // The disk file, for derived classes that read and write it directly.
  plat::SharedFile& handle();
  // Takes over an already opened file (used after a rewrite renamed it into place).
  void Attach(plat::SharedFile file, std::string path);
  // Opens `path` and returns the file without attaching it.
  static std::optional<plat::SharedFile> OpenShared(const std::string& path, unsigned flags,
                                                    CFileException* error);
  [[noreturn]] void ThrowOsError(const std::error_code& error) const;

  std::optional<plat::SharedFile> m_file;
  std::string m_strFileName;
};

}  // namespace octiva
