#include "octiva/framework/doc_template.h"

#include <algorithm>
#include <utility>

#include <QFileInfo>

#include "octiva/framework/document.h"

namespace octiva {

CDocTemplate::CDocTemplate(QString app_title, Parts parts, CRecentFileList* recent_files)
    : app_title_(std::move(app_title)), parts_(std::move(parts)), recent_files_(recent_files) {}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::OpenDocumentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (const auto& open : documents_) {
    if (!open->GetPathName().isEmpty() && open->GetPathName() == absolute) {
      if (parts_.activate_frame) parts_.activate_frame(open.get());
      return open.get();
    }
  }
  std::unique_ptr<CDocument> document = parts_.create_document();
  document->SetDocTemplate(this);
  if (!document->OnOpenDocument(absolute)) return nullptr;
  document->SetPathName(absolute);
  CDocument* raw = document.get();
  documents_.push_back(std::move(document));
  if (parts_.create_frame) parts_.create_frame(raw);
  NotifyChanged();
  return raw;
}

CDocument* CDocTemplate::NewDocument() {
  std::unique_ptr<CDocument> document = parts_.create_document();
  document->SetDocTemplate(this);
  if (!document->OnNewDocument()) return nullptr;
  document->SetTitle(app_title_ + QString::number(++untitled_count_));
  CDocument* raw = document.get();
  documents_.push_back(std::move(document));
  if (parts_.create_frame) parts_.create_frame(raw);
  NotifyChanged();
  return raw;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [&](const auto& d) { return d.get() == document; });
  if (it == documents_.end()) return;
  std::unique_ptr<CDocument> gone = std::move(*it);
  documents_.erase(it);
  NotifyChanged();
}

bool CDocTemplate::SaveAllModified() {
  for (const auto& document : documents_) {
    if (!document->SaveModified()) return false;
  }
  return true;
}

void CDocTemplate::CloseAllDocuments() {
  while (!documents_.empty()) documents_.back()->OnCloseDocument();
}

}  // namespace octiva
