#include "twincal/core/file_loading.h"

#include <filesystem>
#include <utility>

#include "twincal/core/display_state.h"
#include "twincal/core/text_file.h"

namespace twincal {

bool load_file_into_side(pane which, const std::string& path) {
  std::error_code ignored;
  const auto absolute = std::filesystem::absolute(path, ignored);
  const std::string name = absolute.empty() ? path : absolute.string();
  auto text = load_text_file(name);
  if (!text) return false;
  total_rows = text->line_count;
  host().set_vertical_range(total_rows);
  file_side& side = side_of(which);
  side.lines = std::move(text->lines);
  side.identity = text->identity;
  side.line_count = text->line_count;
  side.crlf_line_ends = text->crlf_line_ends;
  side.path = name;
  host().repaint_title(which);
  clear_blocks();
  top_row = 0;
  not_compared = 1;
  host().set_vertical_position(1);
  host().repaint_panes();
  return true;
}

}  // namespace twincal
