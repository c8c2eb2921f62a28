#include "octiva/framework/document.h"

#include <algorithm>

#include <QFileInfo>

#include "octiva/core/file_exception.h"
#include "octiva/framework/doc_template.h"
#include "octiva/framework/view.h"
#include "plat/file_name_qt.h"
#include "plat/user_seam.h"

namespace octiva {

CDocument::~CDocument() {
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(const QString&) {
  DeleteContents();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const QString&) {
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnCloseDocument() {
  // Frames close first; the last view going away must not close the document again.
  const std::vector<CView*> views = m_views;
  for (CView* view : views) {
    RemoveView(view);
    view->CloseFrame();
  }
  DeleteContents();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);  // deletes this
}

void CDocument::SetPathName(const QString& path, bool add_to_recent) {
  m_strPathName = QFileInfo(path).absoluteFilePath();
  // The path keeps the name's bytes; the title shows them (file_name_qt.h).
  SetTitle(plat::shown_file_name(QFileInfo(path).fileName()));
  if (add_to_recent && m_pDocTemplate && m_pDocTemplate->RecentFiles()) {
    m_pDocTemplate->RecentFiles()->Add(m_strPathName);
  }
}

void CDocument::SetTitle(const QString& title) {
  m_strTitle = title;
  if (m_pDocTemplate) m_pDocTemplate->NotifyChanged();
}

void CDocument::SetModifiedFlag(bool modified) {
  if (m_bModified == modified) return;
  m_bModified = modified;
  if (m_pDocTemplate) m_pDocTemplate->NotifyChanged();
}

void CDocument::AddView(CView* view) {
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
  view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, int hint) {
  for (CView* view : m_views) {
    if (view != sender) view->OnUpdate(sender, hint);
  }
}

QWidget* CDocument::OwnerWindow() const {
  return m_pDocTemplate ? m_pDocTemplate->OwnerWindow() : nullptr;
}

QString CDocument::AppTitle() const {
  return m_pDocTemplate ? m_pDocTemplate->AppTitle() : QString();
}

bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  // The question names the file as its title shows it: the name without the folder.
  const QString name = m_strTitle;
  const QString text = QStringLiteral("Save changes to %1?").arg(name);
  switch (
      plat::user().message_box({OwnerWindow(), text, AppTitle(), plat::MessageButtons::YesNoCancel,
                                plat::MessageIcon::Warning})) {
    case plat::MessageAnswer::Yes:
      return DoFileSave();
    case plat::MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

bool CDocument::DoFileSave() {
  return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString& path_or_empty) {
  QString path = path_or_empty;
  if (path.isEmpty()) {
    if (!CanSaveAs()) return false;
    path = plat::user().save_file_name(OwnerWindow(), QStringLiteral("Save As"),
                                       m_strPathName.isEmpty() ? m_strTitle : m_strPathName,
                                       QString(), nullptr);
    if (path.isEmpty()) return false;
  }
  if (!OnSaveDocument(path)) return false;
  SetPathName(path);
  return true;
}

bool CDocument::CloseDocument() {
  if (!SaveModified()) return false;
  OnCloseDocument();
  return true;
}

void CDocument::ReportSaveLoadException(const CFileException* error,
                                        const QString& default_text) const {
  const QString text = error && error->m_cause != CFileException::none
                           ? QString::fromLocal8Bit(error->message())
                           : default_text;
  plat::user().message_box(
      {OwnerWindow(), text, AppTitle(), plat::MessageButtons::Ok, plat::MessageIcon::Warning});
}

}  // namespace octiva
