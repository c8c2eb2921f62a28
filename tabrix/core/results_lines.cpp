#include "tabrix/core/results_lines.h"

#include "tabrix/core/display_text.h"

namespace tabrix {

std::vector<std::string> BreakLines(int paneLineCount) {
  if (paneLineCount < 1) return {};
  return {" ", RepeatText("-", 80), " "};
}

}  // namespace tabrix
