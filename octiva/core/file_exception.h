#pragma once
// The framework's file error: a cause, the file it concerns and, for errors of the disk
// itself, the operating system's code. Every file operation of the document/view layer
// raises this one type, so a command catches one thing and reports it with one text.

#include <exception>
#include <string>
#include <system_error>

namespace octiva {

class CFileException : public std::exception {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    // Not one of the classic causes: documents are addressed with signed 32-bit offsets,
    // so a file of 2^31 bytes or more cannot be held.
    fileTooLarge,
    // Nor this one: the path no longer names the file held open, or that file no longer
    // has the size the document was built on (another program removed, replaced or
    // shortened it behind the advisory lock). Saving over it would lose data.
    fileChangedElsewhere,
    // A FIFO, socket, device or folder where a document was to be opened.
    notRegularFile,
  };

  CFileException() = default;
  CFileException(Cause cause, std::string file_name, std::error_code os_error = {});

  // The cause that best describes an operating-system error.
  static Cause cause_from_error(const std::error_code& error);
  // Raises the error for a failed disk operation on `file_name`.
  [[noreturn]] static void throw_os_error(const std::error_code& error,
                                          const std::string& file_name);

  Cause m_cause = none;
  std::string m_strFileName;
  std::error_code m_osError;

  // The text shown to the user: the cause's text with the file name in place of %1.
  std::string message() const;
  const char* what() const noexcept override { return "file error"; }
};

// The text of a cause with %1 standing for the file name ("Access to %1 was denied.").
const char* file_error_text(CFileException::Cause cause);

}  // namespace octiva
