#include "tabrix/ui/print_job.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tabrix {
namespace {

// Pages are laid out in the printer's own resolution: at screen resolution the rounding of
// every cell to whole pixels made a dump row wider than the page.
constexpr QPrinter::PrinterMode kMode = QPrinter::HighResolution;

}  // namespace

std::unique_ptr<QPrinter> CurrentPrinter() {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    auto printer = std::make_unique<QPrinter>(kMode);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
  }
  return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), kMode);
}

std::unique_ptr<QPrinter> StartPrintJob(const AskPdfFile& askPdfFile,
                                        const std::optional<QPageLayout>& page) {
  auto printer = CurrentPrinter();
  if (printer->outputFormat() == QPrinter::PdfFormat) {
    const QString path = askPdfFile ? askPdfFile() : QString();
    if (path.isEmpty()) return nullptr;
    printer->setOutputFileName(path);
  }
  if (page) printer->setPageLayout(*page);
  return printer;
}

QString PrintJobFailure(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return QStringLiteral("The print job could not be started: the file %1 cannot be created.")
        .arg(printer.outputFileName());
  }
  return QStringLiteral("The print job could not be started on the printer %1.")
      .arg(printer.printerName());
}

}  // namespace tabrix
