#include "twincal/ui/printer_output.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QFontMetrics>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "plat/user_seam.h"
#include "twincal/core/messages.h"
#include "twincal/ui/abort_dialog.h"
#include "twincal/ui/display_text.h"

namespace twincal {

std::unique_ptr<QPrinter> choose_printer(QWidget* owner) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    const QString path =
        plat::user().save_file_name(owner, QStringLiteral("Print to PDF File"), QString(),
                                    QStringLiteral("PDF files (*.pdf)"), nullptr);
    if (path.isEmpty()) return nullptr;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
  }
  QPrintDialog dialog(printer.get(), owner);
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

printer_output::printer_output(QWidget* window, const QFont& text_font, printer_chooser chooser)
    : window_(window), text_font_(text_font), chooser_(std::move(chooser)) {}

printer_output::~printer_output() {
  release();
}

bool printer_output::begin_printing(metrics& page) {
  printer_ = chooser_ ? chooser_(window_) : choose_printer(window_);
  if (!printer_) return false;

  const int screen_dpi = window_ != nullptr ? window_->logicalDpiY() : 96;
  printer_font_ = text_font_;
  const int height = text_font_.pixelSize() > 0 ? text_font_.pixelSize() : 12;
  printer_font_.setPixelSize(
      std::max(1, scale_font_height(height, printer_->logicalDpiY(), screen_dpi)));

  printer_->setDocName(QStringLiteral("Merged file"));
  if (!painter_.begin(printer_.get())) {
    printer_.reset();
    show_message("Unable to start print job", message_kind::Error);
    return false;
  }
  pages_ = 1;
  lines_drawn_ = 0;
  painter_.setFont(printer_font_);
  painter_.setPen(Qt::black);
  const QFontMetrics font_metrics(printer_font_, printer_.get());
  ascent_ = font_metrics.ascent();
  page.font_height = font_metrics.height();
  page.page_height = printer_->height();
  last_layout_ = make_print_layout(page.font_height, page.page_height);

  abort_dialog_ = new AbortDialog(window_);
  abort_dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
  abort_dialog_->show();
  abort_dialog_->raise();
  abort_dialog_->activateWindow();
  abort_dialog_->setFocus();
  QCoreApplication::processEvents();
  return true;
}

bool printer_output::aborted() {
  // The abort dialog and the window's painting stay alive between lines; the dialog is
  // modal, so nothing else can start meanwhile.
  QCoreApplication::processEvents();
  return abort_dialog_ == nullptr || abort_dialog_->aborted();
}

void printer_output::next_page() {
  printer_->newPage();
  ++pages_;
  painter_.setFont(printer_font_);
}

void printer_output::draw_text(int32_t x, int32_t y, std::string_view text) {
  painter_.drawText(x, y + ascent_, display_text(text));
  ++lines_drawn_;
}

void printer_output::mark_text(int32_t x, int32_t y, std::string_view text, int32_t first,
                               int32_t last) {
  const QString shown = display_text(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  const int left = x + metrics.horizontalAdvance(shown.left(first));
  const int right = x + metrics.horizontalAdvance(shown.left(last));
  painter_.fillRect(QRect(left, y, right - left, metrics.height()), QColor(210, 210, 210));
}

void printer_output::end_printing() {
  release();
}

void printer_output::release() {
  if (painter_.isActive()) painter_.end();
  printer_.reset();
  delete abort_dialog_.data();
}

}  // namespace twincal
