#include "octiva/ui/child_frame.h"

#include <algorithm>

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
  CDocument* doc = view_->GetDocument();
  if (!doc) return;
  // Several windows of one document are told apart by number: "kt.bin:1", "kt.bin:2".
  const auto& views = doc->Views();
  QString title = doc->GetTitle();
  if (views.size() > 1) {
    const auto at = std::find(views.begin(), views.end(), static_cast<CView*>(view_));
    if (at != views.end()) title += QStringLiteral(":%1").arg(at - views.begin() + 1);
  }
  if (windowTitle() != title) setWindowTitle(title);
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
