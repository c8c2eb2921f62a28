#pragma once
// The view of a hex-editor document: draws nothing itself, hosts the hex window over its
// whole area, hands it the document's data and the display settings on every update,
// and keeps the find state.

#include <cstdint>
#include <vector>

#include <QPageRanges>
#include <QWidget>

#include "octiva/framework/view.h"

class QPrinter;

namespace octiva {

class CHexWnd;
class CFileException;
class COctivaDoc;
class CPieceFile;
struct EditPlace;
struct OctivaSettings;

class COctivaView : public QWidget, public CView {
  Q_OBJECT

 public:
  COctivaView(OctivaSettings* settings, QWidget* parent = nullptr);
  ~COctivaView() override;

  void OnUpdate(CView* sender, int hint) override;
  void CloseFrame() override;
  COctivaDoc* GetOctivaDoc() const;
  CHexWnd* HexWnd() const { return hex_; }

  // Status panes 131 and 132.
  QString OffsetPaneText() const;
  QString SelectionPaneText() const;

  // View commands; all do nothing in a document without a file.
  void OnViewOptions();
  void OnViewFont();
  void OnEditFind();
  void FindNext();
  void OnEditGoto();
  // Undo and Redo of the document's last change, with the caret and selection it had.
  void OnEditUndo();
  void OnEditRedo();
  bool CanUndo() const;
  bool CanRedo() const;
  void OnEditCopy();
  void OnEditPaste();
  void OnEditInsert();
  void OnEditDelete();
  void OnFilePrint(QPrinter& printer);
  // Prints the whole document without a dialog; false when the job failed (and was
  // reported).
  bool OnFilePrintDirect(QPrinter& printer);
  void OnFilePrintPreview(QPrinter& printer);
  void OnFilePageSetup(QPrinter& printer);
  // Prints the document, or its selection, without a dialog; false when the job failed.
  // `pages` counts from 1; without any, every page is printed.
  bool PrintTo(QPrinter& printer, bool selection_only, const QPageRanges& pages = {});

  // Copies up to `max` bytes from the caret on into `out`; the count copied (0 without a
  // file, or when reading fails).
  std::size_t BytesAtCaret(std::uint8_t* out, std::size_t max) const;
  bool HasFile() const;
  bool HasSelection() const;
  static bool ClipboardOffersData();

  // Find state, used by Find and Find Next: the last pattern (at most 512 bytes, as the
  // dialog holds; a longer one is refused there, never searched shortened).
  bool search_down = true;
  bool match_case = false;
  std::vector<std::uint8_t> find_pattern;

 Q_SIGNALS:
  void statusChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnHexChanged();
  CPieceFile* File() const;
  // After a change of the data: this view first (so its caret clamps to the new length),
  // then every view of the document.
  void DataChanged();
  void ReportFileError(const CFileException& error);
  // The caret and the selection's other end, as the edit history keeps them.
  EditPlace Place() const;
  void UndoOrRedo(bool undo);

  CHexWnd* hex_;
  OctivaSettings* settings_;
};

}  // namespace octiva
