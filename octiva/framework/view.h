#pragma once

namespace octiva {

// What the document/view layer needs of a view: the document it shows and the update it
// receives when the document changes (with a hint saying what changed).

class CDocument;

class CView {
 public:
  virtual ~CView() = default;
  CDocument* GetDocument() const { return m_pDocument; }
  // Called by CDocument::UpdateAllViews; `sender` is the view that caused the change.
  virtual void OnUpdate(CView* sender, int hint) = 0;
  // The window that holds the view (its child frame), closed when the document closes.
  virtual void CloseFrame() = 0;

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};

}  // namespace octiva
