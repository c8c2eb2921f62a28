#pragma once
// The hex editor's document: one piece file over the opened disk file (none for a
// document made with New, on which every command does nothing).

#include <memory>

#include "octiva/core/piece_file.h"
#include "octiva/framework/document.h"

namespace octiva {

struct OctivaSettings;

class COctivaDoc : public CDocument {
 public:
  explicit COctivaDoc(const OctivaSettings* settings) : settings_(settings) {}
  ~COctivaDoc() override;

  bool OnOpenDocument(const QString& path) override;
  bool OnSaveDocument(const QString& path) override;
  void DeleteContents() override;
  bool CanSaveAs() const override { return m_pFile != nullptr; }

  CPieceFile* GetFile() const { return m_pFile.get(); }

  // Commands of the document.
  bool CanSave() const { return m_pFile && IsModified(); }
  bool CanCloseAndEditAsText() const { return m_pFile && !m_strPathName.isEmpty(); }
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileClose();
  void OnCloseAndEditAsText();

 private:
  bool SameFile(const QString& path) const;
  bool SaveAs(const QString& path);

  std::unique_ptr<CPieceFile> m_pFile;
  const OctivaSettings* settings_;
};

}  // namespace octiva
