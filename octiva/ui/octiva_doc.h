#pragma once
// The hex editor's document: one piece file over the opened disk file (none for a
// document made with New, on which every command does nothing).

#include <memory>

#include "octiva/core/piece_file.h"
#include "octiva/framework/document.h"
#include "octiva/ui/program_start.h"

namespace octiva {

struct OctivaSettings;

class COctivaDoc : public CDocument {
 public:
  COctivaDoc(const OctivaSettings* settings, ProgramStart start_program)
      : settings_(settings), start_program_(std::move(start_program)) {}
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
  ProgramStart start_program_;
};

}  // namespace octiva
