// TfrmMain: printing the dump and the results pane, and the questions the window asks.
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>

#include "plat/user_seam.h"
#include "tabrix/ui/dump_printout.h"
#include "tabrix/ui/message_boxes.h"
#include "tabrix/ui/print_job.h"
#include "tabrix/ui/results_printout.h"
#include "tabrix/ui/tfrm_main.h"

namespace tabrix {

QString TfrmMain::AskPdfFile() {
  return plat::user().save_file_name(this, QStringLiteral("Print to PDF File"), QString(),
                                     QStringLiteral("PDF Files (*.pdf)"), nullptr);
}

void TfrmMain::spdPrintClick() {
  if (!memDisplay->isHidden()) {
    if (!memDisplay->document()->isEmpty()) PrintResultLines();
    return;
  }
  PrintBuffer();
}

void TfrmMain::PrintResults1Click() {
  spdPrintClick();
}

void TfrmMain::PrintBuffer() {
  // Nothing to print: no job is started, so none is left unfinished.
  if (state_.BytesRead == 0) return;
  auto printer = StartPrintJob([this] { return AskPdfFile(); }, pageLayout_);
  if (!printer) return;
  QPainter painter;
  if (!painter.begin(printer.get())) {
    PrintJobFailed(*printer);
    return;
  }
  painter.setBackground(Qt::white);
  // One page: rows beyond it are lost, as they always were.
  E_ = PaintDumpPage(painter, QRect(QPoint(0, 0), painter.viewport().size()), state_, display_).E();
  painter.end();
}

void TfrmMain::PrintResultLines() {
  auto printer = StartPrintJob([this] { return AskPdfFile(); }, pageLayout_);
  if (!printer) return;
  QPainter painter;
  if (!painter.begin(printer.get())) {
    PrintJobFailed(*printer);
    return;
  }
  QStringList lines;
  for (QTextBlock b = memDisplay->document()->begin(); b.isValid(); b = b.next())
    lines.append(b.text());
  PaintResultPages(painter, QRect(QPoint(0, 0), painter.viewport().size()), lines,
                   display_.FontSize, [&printer] { printer->newPage(); });
  painter.end();
}

void TfrmMain::PrintJobFailed(const QPrinter& printer) {
  ErrorBox(this, PrintJobFailure(printer));
}

void TfrmMain::PrintSetup1Click() {
  // The page chosen here is the page of every later print job.
  auto printer = CurrentPrinter();
  if (pageLayout_) printer->setPageLayout(*pageLayout_);
  QPageSetupDialog dialog(printer.get(), this);
  if (dialog.exec() == QDialog::Accepted) pageLayout_ = printer->pageLayout();
}

}  // namespace tabrix
