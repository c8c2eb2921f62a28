#include "tabrix/core/history.h"

#include <algorithm>

namespace tabrix {

void RecordOpenedFile(History& history, const std::string& name) {
  if (std::find(history.begin(), history.end(), name) != history.end()) return;
  std::rotate(history.begin(), history.end() - 1, history.end());
  history[0] = name;
}

int MoveChosenEntryToTop(History& history, int index) {
  if (index < 0 || index > 3) return 0;
  std::rotate(history.begin(), history.begin() + index, history.begin() + index + 1);
  return index + 1;
}

std::string HistoryCaption(int index, const std::string& name) {
  // Only the digit is the access key: an "&" of the file name itself is doubled, or the
  // menu would swallow it and underline the letter after it.
  std::string caption = "&" + std::to_string(index + 1) + " ";
  for (char c : name) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

}  // namespace tabrix
