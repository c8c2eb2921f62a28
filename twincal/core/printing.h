#pragma once
// Printing the merged text: the page arithmetic lives here; the window implements the
// printer itself (print dialog, printer font, document "Merged file", abort dialog).

#include <cstdint>
#include <string_view>
#include <vector>

#include "twincal/core/line_marks.h"

namespace twincal {

// The printer as the merge sees it. The window's implementation shows the print dialog in
// begin_printing, and keeps its abort dialog responsive while lines are drawn.
class print_sink {
 public:
  virtual ~print_sink() = default;

  struct metrics {
    int32_t font_height = 0;  // the printer font's character height, printer pixels
    int32_t page_height = 0;  // the printer's vertical resolution, pixels
  };
  // Print dialog, printer font, document started, first page begun. False: nothing is
  // printed (a cancelled dialog says nothing; a document that cannot start has shown
  // "Unable to start print job").
  virtual bool begin_printing(metrics& page) = 0;
  // The user pressed Cancel on the abort dialog (pumps the window's events first).
  virtual bool aborted() = 0;
  // Ends the page and starts the next one with the printer font selected again.
  virtual void next_page() = 0;
  // Draws one line's text with its top left corner at (x, y), printer pixels.
  virtual void draw_text(int32_t x, int32_t y, std::string_view text) = 0;
  // Shades characters [first, last) of the text draw_text is about to draw at (x, y): a
  // change within the line. Without it, nothing is shaded.
  virtual void mark_text(int32_t x, int32_t y, std::string_view text, int32_t first, int32_t last) {
    (void)x;
    (void)y;
    (void)text;
    (void)first;
    (void)last;
  }
  // Ends the page and the document and releases the printer.
  virtual void end_printing() = 0;
};

// Print state from begin to end.
struct print_layout {
  int32_t row_height = 1;     // font height - 2, at least 1 pixel
  int32_t rows_per_page = 1;  // page height / row height, at least 1
};
print_layout make_print_layout(int32_t font_height, int32_t page_height);

// The text font's height scaled to the printer: height * printer_dpi / screen_dpi,
// multiplied before dividing (screen_dpi 0 leaves the height as it is).
int32_t scale_font_height(int32_t height, int32_t printer_dpi, int32_t screen_dpi);

// emit_line for the printer: line `counter` (0-based) of the merged text. Nothing is drawn
// once the user has cancelled; a new page starts at every multiple of rows_per_page after
// the first; the line is drawn expanded without doubling ampersands (at most 255
// characters), at x 0 and y (counter mod rows_per_page) * row_height. Never fails.
// `marks` shade characters of the expanded line (mark_text), before it is drawn.
void emit_print_line(print_sink& printer, const print_layout& layout, std::string_view line,
                     int32_t counter, const std::vector<char_span>& marks = {});

}  // namespace twincal
