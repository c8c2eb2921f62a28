#pragma once
// The frame of one view of a document inside the main window; always shown maximized.
// Closing the last frame of a document closes the document (after the save question).

#include <QMdiSubWindow>

namespace octiva {

class COctivaView;

class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CChildFrame(COctivaView* view, QWidget* parent = nullptr);
  COctivaView* View() const { return view_; }
  void UpdateTitle();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  COctivaView* view_;
};

}  // namespace octiva
