#include "octiva/core/file_exception.h"

#include <cerrno>
#include <utility>

#include "plat/shared_file.h"

namespace octiva {

CFileException::CFileException(Cause cause, std::string file_name, std::error_code os_error)
    : m_cause(cause), m_strFileName(std::move(file_name)), m_osError(os_error) {}

CFileException::Cause CFileException::cause_from_error(const std::error_code& error) {
  if (plat::is_sharing_violation(error)) return sharingViolation;
  if (error.category() != std::generic_category() && error.category() != std::system_category())
    return genericException;
  switch (error.value()) {
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    case EFBIG:
    case EOVERFLOW:
      return fileTooLarge;
    default:
      return genericException;
  }
}

void CFileException::throw_os_error(const std::error_code& error, const std::string& file_name) {
  throw CFileException(cause_from_error(error), file_name, error);
}

const char* file_error_text(CFileException::Cause cause) {
  switch (cause) {
    case CFileException::none:
      return "No error occurred.";
    case CFileException::genericException:
      return "An unexpected error occurred while accessing %1.";
    case CFileException::fileNotFound:
      return "%1 was not found.";
    case CFileException::badPath:
      return "%1 contains an incorrect path.";
    case CFileException::tooManyOpenFiles:
      return "%1 could not be opened because there are too many open files.";
    case CFileException::accessDenied:
      return "Access to %1 was denied.";
    case CFileException::invalidFile:
      return "An incorrect file handle was associated with %1.";
    case CFileException::removeCurrentDir:
      return "%1 could not be removed because it is the current directory.";
    case CFileException::directoryFull:
      return "%1 could not be created because the directory is full.";
    case CFileException::badSeek:
      return "Seek failed on %1";
    case CFileException::hardIO:
      return "A hardware I/O error was reported while accessing %1.";
    case CFileException::sharingViolation:
      return "A sharing violation occurred while accessing %1.";
    case CFileException::lockViolation:
      return "A locking violation occurred while accessing %1.";
    case CFileException::diskFull:
      return "Disk full while accessing %1.";
    case CFileException::endOfFile:
      return "An attempt was made to access %1 past its end.";
    case CFileException::fileTooLarge:
      return "%1 is too large: files of 2 GB (2147483648 bytes) or more cannot be opened.";
    case CFileException::fileChangedElsewhere:
      return "%1 was removed, replaced or changed by another program since it was opened. "
             "Nothing was saved; the changes are kept. Use Save As to save them.";
    case CFileException::notRegularFile:
      return "%1 is not a regular file: only files can be opened.";
  }
  return "An unexpected error occurred while accessing %1.";
}

std::string CFileException::message() const {
  std::string text = file_error_text(m_cause);
  const std::string name = m_strFileName.empty() ? "an unnamed file" : m_strFileName;
  if (auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
  // A cause as vague as "unexpected" says more with the system's own words beside it.
  if (m_cause == genericException && m_osError) text += " (" + m_osError.message() + ")";
  return text;
}

}  // namespace octiva
