#include "tabrix/ui/print_job.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tabrix {
namespace {

// Positions on paper are whole cells of W by H pixels, kept as 8-bit values: at a printer's
// full resolution an 18-point line is taller than 255 pixels. At screen resolution every
// size fits, and text still goes to the printer as text.
constexpr QPrinter::PrinterMode kMode = QPrinter::ScreenResolution;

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

}  // namespace tabrix
