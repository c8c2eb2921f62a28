#pragma once
// The printer for the merged text: the print dialog (or, with no printer installed, a PDF
// file), the printer font scaled from the text font, the document "Merged file", and the
// abort dialog, kept responsive while lines are drawn.

#include <functional>
#include <memory>
#include <optional>

#include <QFont>
#include <QPainter>
#include <QPointer>

#include "twincal/core/printing.h"

class QPrinter;
class QWidget;

namespace twincal {

class AbortDialog;

// Gives the printer to print on, set up by the user, or nullptr when they cancelled.
using printer_chooser = std::function<std::unique_ptr<QPrinter>(QWidget* owner)>;

// The print dialog on the platform's printers; with none installed, a PDF file asked for
// through the save dialog.
std::unique_ptr<QPrinter> choose_printer(QWidget* owner);

class printer_output final : public print_sink {
 public:
  printer_output(QWidget* window, const QFont& text_font, printer_chooser chooser);
  ~printer_output() override;
  printer_output(const printer_output&) = delete;
  printer_output& operator=(const printer_output&) = delete;

  bool begin_printing(metrics& page) override;
  bool aborted() override;
  void next_page() override;
  void draw_text(int32_t x, int32_t y, std::string_view text) override;
  // A light grey behind the marked characters (paper shows no block colours).
  void mark_text(int32_t x, int32_t y, std::string_view text, int32_t first, int32_t last) override;
  void end_printing() override;

  // The layout of the last job that started (for tests and the curious).
  const std::optional<print_layout>& last_layout() const { return last_layout_; }
  int pages() const { return pages_; }
  int lines_drawn() const { return lines_drawn_; }

 private:
  void release();

  QWidget* window_;
  QFont text_font_;
  printer_chooser chooser_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QFont printer_font_;
  int ascent_ = 0;
  QPointer<AbortDialog> abort_dialog_;
  std::optional<print_layout> last_layout_;
  int pages_ = 0;
  int lines_drawn_ = 0;
};

}  // namespace twincal
