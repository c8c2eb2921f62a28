#pragma once
// The framework's document: a path, a title, the modified flag, the views that show it,
// and the standard save and close logic ("Save changes to %1?", Save As asking for a
// name, the save/load error report).

#include <vector>

#include <QString>

class QWidget;

namespace octiva {

class CDocTemplate;
class CFileException;
class CView;

class CDocument {
 public:
  CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;
  virtual ~CDocument();

  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const QString& path);
  virtual bool OnSaveDocument(const QString& path);
  virtual void DeleteContents() {}
  // Closes every view's frame, deletes the contents and removes the document.
  virtual void OnCloseDocument();
  // Whether the document can be saved under another name at all.
  virtual bool CanSaveAs() const { return true; }

  const QString& GetPathName() const { return m_strPathName; }
  // Takes the path, makes the title from its file name and adds it to the recent files.
  void SetPathName(const QString& path, bool add_to_recent = true);
  const QString& GetTitle() const { return m_strTitle; }
  void SetTitle(const QString& title);

  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified = true);

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& Views() const { return m_views; }
  void UpdateAllViews(CView* sender, int hint);

  // Asks "Save changes to %1?" when modified; false when the user cancels or the save
  // fails, so that whatever was about to close stays open.
  virtual bool SaveModified();
  // Save (Save As when there is no path yet); Save As always asks for a name.
  bool DoFileSave();
  bool DoSave(const QString& path_or_empty);
  // Closes the document after the save question; false when it stays open.
  bool CloseDocument();

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDocTemplate* doc_template) { m_pDocTemplate = doc_template; }

  // Reports a failed open or save: the file error's own text, else `default_text`.
  void ReportSaveLoadException(const CFileException* error, const QString& default_text) const;
  // The window that owns the boxes the document shows.
  QWidget* OwnerWindow() const;
  QString AppTitle() const;

 protected:
  QString m_strPathName;
  QString m_strTitle;
  bool m_bModified = false;
  std::vector<CView*> m_views;
  CDocTemplate* m_pDocTemplate = nullptr;
};

}  // namespace octiva
