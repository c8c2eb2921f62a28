#include "octiva/ui/child_frame.h"

#include <QCloseEvent>

#include "octiva/framework/document.h"
#include "octiva/ui/octiva_view.h"

namespace octiva {

CChildFrame::CChildFrame(COctivaView* view, QWidget* parent) : QMdiSubWindow(parent), view_(view) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(view);
  UpdateTitle();
}

void CChildFrame::UpdateTitle() {
  if (CDocument* doc = view_->GetDocument()) setWindowTitle(doc->GetTitle());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  CDocument* doc = view_->GetDocument();
  if (!doc) {  // the document is closing and takes its frames with it
    QMdiSubWindow::closeEvent(event);
    return;
  }
  if (doc->Views().size() > 1) {
    doc->RemoveView(view_);
    QMdiSubWindow::closeEvent(event);
    return;
  }
  if (!doc->SaveModified()) {
    event->ignore();
    return;
  }
  doc->OnCloseDocument();  // removes this view first, then closes this frame again
  QMdiSubWindow::closeEvent(event);
}

}  // namespace octiva
