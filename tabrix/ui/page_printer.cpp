#include "tabrix/ui/page_printer.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

#include "plat/user_seam.h"
#include "tabrix/ui/dump_printout.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/print_job.h"
#include "tabrix/ui/results_printout.h"

namespace tabrix {

void PagePrinter::PrintSetup() {
  auto printer = CurrentPrinter();
  if (pageLayout_) printer->setPageLayout(*pageLayout_);
  QPageSetupDialog dialog(printer.get(), owner_);
  if (dialog.exec() == QDialog::Accepted) pageLayout_ = printer->pageLayout();
}

void PagePrinter::PrintDump(const ViewerState& state, const DisplaySettings& display) {
  // Nothing to print: no job is started, so none is left unfinished.
  if (state.BytesRead == 0) return;
  Print([&](QPainter& painter, QPrinter& /*printer*/, const QRect& page) {
    painter.setBackground(Qt::white);
    // One page: rows beyond it are lost, as they always were.
    PaintDumpPage(painter, page, state, display);
  });
}

void PagePrinter::PrintLines(const QStringList& lines, std::int32_t fontSize) {
  Print([&](QPainter& painter, QPrinter& printer, const QRect& page) {
    PaintResultPages(painter, page, lines, fontSize, [&printer] { printer.newPage(); });
  });
}

void PagePrinter::Print(const std::function<void(QPainter&, QPrinter&, const QRect& page)>& paint) {
  auto printer = StartPrintJob(
      [this] {
        return plat::user().save_file_name(owner_, QStringLiteral("Print to PDF File"), QString(),
                                           QStringLiteral("PDF Files (*.pdf)"), nullptr);
      },
      pageLayout_);
  if (!printer) return;
  QPainter painter;
  if (!painter.begin(printer.get())) {
    ErrorBox(owner_, PrintJobFailure(*printer));
    return;
  }
  paint(painter, *printer, QRect(QPoint(0, 0), painter.viewport().size()));
  painter.end();
}

}  // namespace tabrix
