#include "octiva/ui/octiva_doc.h"

#include <cstdlib>

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "octiva/core/document_rewrite.h"
#include "octiva/core/octiva_settings.h"
#include "octiva/framework/doc_template.h"
#include "octiva/ui/system_error_report.h"
#include "octiva/ui/update_hints.h"
#include "octiva/ui/wait_cursor.h"
#include "plat/file_name_qt.h"
#include "plat/user_seam.h"

namespace octiva {

namespace {

// The name's bytes, exactly as given (file_name_qt.h).
std::string local_path(const QString& path) {
  return plat::file_name_to_bytes(path).toStdString();
}

// The file's name with every link resolved, or an empty string when it does not exist.
QString canonical_path(const QString& path) {
  char* resolved = ::realpath(local_path(path).c_str(), nullptr);
  if (!resolved) return {};
  QString name = plat::file_name_from_bytes(QByteArray(resolved));
  std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
  return name;
}

}  // namespace

COctivaDoc::~COctivaDoc() = default;

void COctivaDoc::DeleteContents() {
  m_pFile.reset();
  // The views paint through the piece file: none may keep the freed one, not even while
  // a box about a failed re-open is on the screen.
  UpdateAllViews(nullptr, HINT_DATA);
}

bool COctivaDoc::OnOpenDocument(const QString& path) {
  DeleteContents();
  auto file = std::make_unique<CPieceFile>();
  const std::string name = local_path(path);
  CFileException error;
  if (!file->Open(name, CFile::modeReadWrite | CFile::shareExclusive, &error) &&
      !file->Open(name, CFile::modeRead | CFile::shareExclusive, &error)) {
    ReportSaveLoadException(&error, QStringLiteral("Failed to open document."));
    return false;
  }
  m_pFile = std::move(file);
  SetModifiedFlag(false);
  return true;
}

bool COctivaDoc::SameFile(const QString& path) const {
  // Names are compared as the file system does, exactly, after resolving links: on this
  // platform "A.bin" and "a.bin" are two files.
  const QString current = canonical_path(m_strPathName);
  const QString other = canonical_path(path);
  if (!current.isEmpty() && !other.isEmpty()) return current == other;
  return QFileInfo(m_strPathName).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

bool COctivaDoc::OnSaveDocument(const QString& path) {
  if (!m_pFile) return false;
  if (SameFile(path)) {
    try {
      WaitCursor wait;
      m_pFile->Flush();
    } catch (const CFileException& error) {
      ReportSaveLoadException(&error, QStringLiteral("Failed to save document."));
      return false;
    }
    m_pFile->History().MarkSaved();
    SetModifiedFlag(false);
    return true;
  }
  if (!SaveAs(path)) return false;
  SetModifiedFlag(false);
  return true;
}

bool COctivaDoc::SaveAs(const QString& path) {
  const std::string name = local_path(path);
  // Nobody else may hold the target: check the way an exclusive open would.
  if (::access(name.c_str(), F_OK) == 0) {
    CFile probe;
    CFileException error;
    if (!probe.Open(name, CFile::modeRead | CFile::shareExclusive, &error)) {
      ReportSaveLoadException(&error, QStringLiteral("Invalid filename."));
      return false;
    }
  }
  try {
    WaitCursor wait;
    // The new file replaces any old one only once it is complete and synced.
    plat::SharedFile written = replace_with_document(*m_pFile, name, replacement_mode(name));
    std::error_code ignored;
    written.close(ignored);
  } catch (const CFileException& error) {
    ReportSaveLoadException(&error, QStringLiteral("Failed to save document."));
    return false;
  }
  if (!OnOpenDocument(path)) return false;
  UpdateAllViews(nullptr, HINT_ALL);
  return true;
}

void COctivaDoc::OnFileSave() {
  if (CanSave()) DoFileSave();
}

void COctivaDoc::OnFileSaveAs() {
  if (m_pFile) DoSave(QString());
}

void COctivaDoc::OnFileClose() {
  CloseDocument();
}

void COctivaDoc::OnCloseAndEditAsText() {
  if (!CanCloseAndEditAsText()) return;
  const QString editor = QString::fromLocal8Bit(settings_->text_editor);
  const QString path = m_strPathName;
  QWidget* owner = OwnerWindow();
  const QString caption = AppTitle();
  // The editor starts even when the save question was cancelled and the document stays
  // open; the command then shows the file as it is on disk.
  CloseDocument();  // on success this is deleted: only the copies are used below
  QString error;
  // An argument vector, never a command line for a shell; the text shown on failure is
  // the command as the user would type it: the editor quoted, the path not.
  if (!plat::user().start_program(editor, {path}, &error)) {
    const QString command = QStringLiteral("\"%1\" %2").arg(editor, path);
    show_system_error(owner, caption, error, command);
  }
}

}  // namespace octiva
