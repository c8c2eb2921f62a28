#pragma once
// The document template: makes a document with its frame and view for New and Open,
// keeps the open documents, and owns what they share (the recent files, the dialogs
// and questions, the owner window of boxes).

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "octiva/framework/recent_file_list.h"

class QWidget;

namespace octiva {

class CDocument;

class CDocTemplate {
 public:
  struct Parts {
    std::function<std::unique_ptr<CDocument>()> create_document;
    // Makes the frame with its view for a document that has just been made or opened.
    std::function<void(CDocument*)> create_frame;
    // Brings an already open document's frame to the front.
    std::function<void(CDocument*)> activate_frame;
  };

  CDocTemplate(QString app_title, Parts parts, CRecentFileList* recent_files);
  ~CDocTemplate();

  // Opens `path`, or activates the document that has it open already; nullptr on failure
  // (the document has then reported why).
  CDocument* OpenDocumentFile(const QString& path);
  CDocument* NewDocument();
  // Deletes a document that has closed.
  void RemoveDocument(CDocument* document);
  const std::vector<std::unique_ptr<CDocument>>& Documents() const { return documents_; }
  // Asks about every modified document; false when one of them is to stay open.
  bool SaveAllModified();
  void CloseAllDocuments();

  const QString& AppTitle() const { return app_title_; }
  CRecentFileList* RecentFiles() const { return recent_files_; }
  QWidget* OwnerWindow() const { return owner_; }
  void SetOwnerWindow(QWidget* owner) { owner_ = owner; }

  // Called whenever a document opens or closes, or a document's state changes.
  std::function<void()> on_documents_changed;
  void NotifyChanged() const {
    if (on_documents_changed) on_documents_changed();
  }

 private:
  QString app_title_;
  Parts parts_;
  CRecentFileList* recent_files_;
  QWidget* owner_ = nullptr;
  std::vector<std::unique_ptr<CDocument>> documents_;
  int untitled_count_ = 0;
};

}  // namespace octiva
