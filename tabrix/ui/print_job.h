#pragma once
// A print job without a print dialog: on the platform's default printer, or, when the
// platform has no printer at all, into a PDF file the user is asked for once per job.

#include <functional>
#include <memory>

#include <optional>

#include <QPageLayout>
#include <QString>

class QPrinter;

namespace tabrix {

// Asks for the PDF file name; empty means the user cancelled.
using AskPdfFile = std::function<QString()>;

// The printer the jobs go to, not yet started: the default printer, or a PDF printer
// without a file when there is none.
std::unique_ptr<QPrinter> CurrentPrinter();

// The printer to paint the job on, with the page set up by Print Setup when there was
// one, or nullptr when the user cancelled the PDF question.
std::unique_ptr<QPrinter> StartPrintJob(const AskPdfFile& askPdfFile,
                                        const std::optional<QPageLayout>& page = std::nullopt);

// What to tell the user when a painter cannot begin on `printer`.
QString PrintJobFailure(const QPrinter& printer);

}  // namespace tabrix
