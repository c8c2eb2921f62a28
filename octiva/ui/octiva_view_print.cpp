// The view's printing: the print dialog with the selection choice, the job drawn page by
// page (16 bytes a line in the view's font scaled to the printer), Print Preview and Page
// Setup with the margins in thousandths of an inch.
#include <fcntl.h>

#include <string>
#include <system_error>
#include <utility>

#include <QFile>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "octiva/core/octiva_settings.h"
#include "octiva/core/piece_file.h"
#include "octiva/core/print_layout.h"
#include "octiva/core/row_text.h"
#include "octiva/ui/hex_wnd.h"
#include "octiva/ui/octiva_doc.h"
#include "octiva/ui/octiva_title.h"
#include "octiva/ui/octiva_view.h"
#include "octiva/ui/pane_text.h"
#include "octiva/ui/print_preview.h"
#include "plat/file_name_qt.h"
#include "plat/open_regular.h"
#include "plat/unique_fd.h"
#include "plat/user_seam.h"

namespace octiva {

namespace {

int screen_dpi_y() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
  return dpi > 0 ? dpi : 96;
}

// QPrinter writes its PDF through QFile, which turns each byte of a name that is not UTF-8
// into another character: the PDF would go to a different name, or not be written. While
// this lives, such a PDF is opened here from the name's bytes and the printer writes it
// through /proc/self/fd; the printer keeps its name again afterwards.
class PdfNamedByItsBytes {
 public:
  explicit PdfNamedByItsBytes(QPrinter& printer)
      : printer_(printer), name_(printer.outputFileName()) {
    if (printer.outputFormat() != QPrinter::PdfFormat || name_.isEmpty()) return;
    const QByteArray bytes = plat::file_name_to_bytes(name_);
    if (QFile::encodeName(name_) == bytes) return;
    // Only a regular file, opened without blocking: a FIFO or a folder under that name is
    // refused at once, as QFile refuses one. The file is truncated when QFile opens it
    // again.
    std::error_code refused;
    fd_.reset(plat::open_regular_file(std::string(bytes.constData(), bytes.size()),
                                      O_WRONLY | O_CREAT | O_NOCTTY, refused));
    usable_ = static_cast<bool>(fd_);
    if (usable_) {
      printer_.setOutputFileName(
          QString::fromStdString("/proc/self/fd/" + std::to_string(fd_.get())));
    }
  }
  // False when the PDF could not be opened by its bytes: the printer must not start, or
  // it would write to the other name.
  bool usable() const { return usable_; }
  ~PdfNamedByItsBytes() {
    if (fd_) printer_.setOutputFileName(name_);
  }
  PdfNamedByItsBytes(const PdfNamedByItsBytes&) = delete;
  PdfNamedByItsBytes& operator=(const PdfNamedByItsBytes&) = delete;

 private:
  QPrinter& printer_;
  const QString name_;
  plat::UniqueFd fd_;
  bool usable_ = true;
};

}  // namespace

bool COctivaView::PrintTo(QPrinter& printer, bool selection_only, const QPageRanges& pages) {
  CPieceFile* file = File();
  if (!file) return false;
  auto [start, length] = hex_->GetSelection();
  std::int64_t first = start;
  std::int64_t count = length;
  if (!selection_only || count == 0) {
    first = 0;
    count = file->GetLength();
  }
  // The margins are ours: the painter's origin is the paper's corner.
  printer.setFullPage(true);
  const PdfNamedByItsBytes pdf_output(printer);  // outlives the painter
  QPainter painter;
  if (!pdf_output.usable() || !painter.begin(&printer)) {
    plat::user().message_box({this, QStringLiteral("Could not start print job."), octiva_title(),
                              plat::MessageButtons::Ok, plat::MessageIcon::Warning});
    return false;
  }
  QFont font = hex_->ViewFont();
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(mul_div(font.pixelSize(), printer.resolution(), screen_dpi_y()), 1));
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer);
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const PrinterMetrics device{
      printer.resolution(), printer.resolution(), paper.width(), paper.height(), 0, 0};
  const PrintJob job =
      make_print_job(first, count, settings_->print_margins, device, metrics.height());
  const bool hex_address = settings_->hex_address != 0;
  const bool upper = settings_->upper_characters != 0;
  bool ok = true;
  bool first_printed = true;
  for (int page = 1; page <= job.page_count(); ++page) {
    if (!pages.isEmpty() && !pages.contains(page)) continue;
    if (!std::exchange(first_printed, false) && !printer.newPage()) {
      ok = false;
      break;
    }
    painter.save();
    painter.setClipRect(QRect(QPoint(job.left, job.top), QPoint(job.right - 1, job.bottom - 1)));
    painter.translate(job.left, job.top);
    try {
      for (const PrintedLine& line : page_lines(*file, job, page, hex_address, upper))
        painter.drawText(QPoint(0, line.y + metrics.ascent()), pane_text(line.text));
    } catch (const CFileException& error) {
      // A read error ends the page early and is reported once.
      painter.restore();
      painter.end();
      ReportFileError(error);
      return false;
    }
    painter.restore();
  }
  painter.end();
  return ok;
}

namespace {

// Without a printer the application prints to PDF. Until the user names a file, the
// document's own name with ".pdf", beside it, is the one proposed; the name goes again
// when the job is done, so that the next document gets its own.
class ProposedPdfName {
 public:
  ProposedPdfName(QPrinter& printer, const QString& document_path)
      : printer_(printer),
        proposed_(printer.outputFormat() == QPrinter::PdfFormat &&
                  printer.outputFileName().isEmpty()) {
    if (proposed_) printer_.setOutputFileName(document_path + QStringLiteral(".pdf"));
  }
  ~ProposedPdfName() {
    if (proposed_) printer_.setOutputFileName(QString());
  }
  ProposedPdfName(const ProposedPdfName&) = delete;
  ProposedPdfName& operator=(const ProposedPdfName&) = delete;

 private:
  QPrinter& printer_;
  bool proposed_;
};

}  // namespace

void COctivaView::OnFilePrint(QPrinter& printer) {
  if (!File()) return;
  const ProposedPdfName pdf_name(printer, GetOctivaDoc()->GetPathName());
  QPrintDialog dialog(&printer, this);
  // Pages from ... to ... as the user counts them; the selection choice only with a
  // selection, and then chosen.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, 0x7FFFFFFF);
  const bool selection = HasSelection();
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
  dialog.setPrintRange(selection ? QAbstractPrintDialog::Selection
                                 : QAbstractPrintDialog::AllPages);
  if (dialog.exec() != QDialog::Accepted) return;
  const bool range = dialog.printRange() == QAbstractPrintDialog::PageRange;
  PrintTo(printer, dialog.printRange() == QAbstractPrintDialog::Selection,
          range ? printer.pageRanges() : QPageRanges());
}

bool COctivaView::OnFilePrintDirect(QPrinter& printer) {
  if (!File()) return false;
  const ProposedPdfName pdf_name(printer, GetOctivaDoc()->GetPathName());
  return PrintTo(printer, false);
}

void COctivaView::OnFilePrintPreview(QPrinter& printer) {
  if (!File()) return;
  CPreviewView preview(
      printer, [this](QPrinter& target) { PrintTo(target, HasSelection()); },
      [this, &printer] { OnFilePrint(printer); }, window());
  preview.exec();
}

void COctivaView::OnFilePageSetup(QPrinter& printer) {
  if (!File()) return;
  const auto& m = settings_->print_margins;
  printer.setFullPage(false);
  printer.setPageMargins(QMarginsF(m[0] / 1000.0, m[1] / 1000.0, m[2] / 1000.0, m[3] / 1000.0),
                         QPageLayout::Inch);
  QPageSetupDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Inch);
  settings_->print_margins = {static_cast<std::int32_t>(std::lround(chosen.left() * 1000)),
                              static_cast<std::int32_t>(std::lround(chosen.top() * 1000)),
                              static_cast<std::int32_t>(std::lround(chosen.right() * 1000)),
                              static_cast<std::int32_t>(std::lround(chosen.bottom() * 1000))};
}

}  // namespace octiva
