#include "twincal/core/printing.h"

#include <algorithm>

#include "twincal/core/display_state.h"

namespace twincal {

print_layout make_print_layout(int32_t font_height, int32_t page_height) {
  print_layout layout;
  // A tiny font at a low resolution would make the height zero or negative.
  layout.row_height = std::max(font_height - 2, 1);
  layout.rows_per_page = std::max(page_height / layout.row_height, 1);
  return layout;
}

int32_t scale_font_height(int32_t height, int32_t printer_dpi, int32_t screen_dpi) {
  if (screen_dpi == 0) return height;
  const int64_t scaled = int64_t{height} * printer_dpi / screen_dpi;
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

void emit_print_line(print_sink& printer, const print_layout& layout, std::string_view line,
                     int32_t counter, const std::vector<char_span>& marks) {
  if (printer.aborted()) return;
  const std::string text = expand_line(line, EXPANDED_LINE_ROOM, false);
  const int32_t row = counter % layout.rows_per_page;
  if (counter > 0 && row == 0) printer.next_page();
  const auto length = static_cast<int32_t>(text.size());
  for (const char_span& mark : marks) {
    const int32_t first = std::clamp(mark.first, 0, length);
    const int32_t last = std::clamp(mark.last, 0, length);
    if (first < last) printer.mark_text(0, row * layout.row_height, text, first, last);
  }
  printer.draw_text(0, row * layout.row_height, text);
}

}  // namespace twincal
