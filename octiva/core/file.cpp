#include "octiva/core/file.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/open_regular.h"

namespace octiva {

std::optional<plat::SharedFile> CFile::OpenShared(const std::string& path, unsigned flags,
                                                  CFileException* error) {
  const bool write = (flags & (modeWrite | modeReadWrite | modeCreate)) != 0;
  plat::FileShare share = plat::FileShare::Exclusive;
  if (flags & shareDenyWrite) share = plat::FileShare::DenyWrite;
  if (flags & shareDenyNone) share = plat::FileShare::DenyNone;
  std::error_code os_error;
  const auto access = write ? plat::FileAccess::ReadWrite : plat::FileAccess::Read;
  if (flags & modeCreate) {
    auto file =
        plat::SharedFile::open(path, access, share, os_error, plat::FileCreation::CreateAlways);
    if (!file && error)
      *error = CFileException(CFileException::cause_from_error(os_error), path, os_error);
    return file;
  }
  // Only regular files: a FIFO, socket or device is refused without blocking.
  auto file = plat::SharedFile::open(path, access, share, os_error,
                                     plat::FileCreation::OpenExisting, plat::FileKind::RegularOnly);
  if (!file && error) {
    const bool special =
        os_error == plat::not_a_regular_file_error() || os_error == std::errc::is_a_directory;
    *error = CFileException(
        special ? CFileException::notRegularFile : CFileException::cause_from_error(os_error), path,
        os_error);
  }
  return file;
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error) {
  auto file = OpenShared(path, flags, error);
  if (!file) return false;
  Abort();
  Attach(std::move(*file), path);
  return true;
}

void CFile::Attach(plat::SharedFile file, std::string path) {
  m_file = std::move(file);
  m_strFileName = std::move(path);
}

plat::SharedFile& CFile::handle() {
  if (!m_file) throw CFileException(CFileException::invalidFile, m_strFileName);
  return *m_file;
}

void CFile::ThrowOsError(const std::error_code& error) const {
  CFileException::throw_os_error(error, m_strFileName);
}

std::int64_t CFile::Seek(std::int64_t offset, int from) {
  std::error_code error;
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  std::int64_t at = handle().seek(offset, whence, error);
  if (at < 0) throw CFileException(CFileException::badSeek, m_strFileName, error);
  return at;
}

std::int64_t CFile::GetLength() const {
  if (!m_file) throw CFileException(CFileException::invalidFile, m_strFileName);
  std::error_code error;
  std::int64_t size = m_file->size(error);
  if (size < 0) ThrowOsError(error);
  return size;
}

std::uint32_t CFile::Read(void* buffer, std::uint32_t count) {
  std::error_code error;
  std::int64_t n = handle().read(buffer, count, error);
  if (n < 0) ThrowOsError(error);
  return static_cast<std::uint32_t>(n);
}

void CFile::Write(const void* buffer, std::uint32_t count) {
  std::error_code error;
  if (!handle().write(buffer, count, error)) ThrowOsError(error);
}

void CFile::Flush() {
  std::error_code error;
  if (!handle().sync(error)) ThrowOsError(error);
}

void CFile::Close() {
  if (!m_file) return;
  std::error_code error;
  bool ok = m_file->close(error);
  m_file.reset();
  if (!ok) ThrowOsError(error);
}

void CFile::Abort() {
  m_file.reset();
}

bool CFile::HasReadOnlyAttribute(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void CFile::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0)
    CFileException::throw_os_error({errno, std::generic_category()}, path);
}

void CFile::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    CFileException::throw_os_error({errno, std::generic_category()}, from);
}

}  // namespace octiva
