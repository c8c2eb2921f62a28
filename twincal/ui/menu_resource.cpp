#include "twincal/ui/menu_resource.h"

#include "twincal/core/commands.h"

namespace twincal {

std::vector<plat::Menu> menu_resource() {
  const plat::MenuItem separator;
  return {
      {"",
       {{IDM_NEXT, "&Next   Ctrl+N"},
        {IDM_PREV, "&Prev   Ctrl+P"},
        {IDM_FIRST, "&First"},
        {IDM_LAST, "&Last"},
        {IDM_BEGINNING, "&Beginnning"},
        {IDM_END, "&End"},
        separator,
        {IDM_FROM_LEFT, "From L&eft"},
        {IDM_FROM_RIGHT, "From &Right"},
        {IDM_UNSELECT_ALL, "&Unsel All"}}},
      {"&File",
       {{IDM_FILE1, "File &1    Ctrl+F1"},
        {IDM_FILE2, "File &2    Ctrl+F2"},
        separator,
        {IDM_DIFF, "&Diff        Ctrl+D"},
        separator,
        {IDM_PRINT, "&Print"},
        separator,
        {IDM_WRITE, "&Write     Ctrl+W"},
        separator,
        {IDM_QUIT, "&Quit       Alt+X"}}},
      {"&Search",
       {{IDM_NEXT, "&Next    Ctrl+N"},
        {IDM_PREV, "&Prev    Ctrl+P"},
        {IDM_FIRST, "&First"},
        {IDM_LAST, "&Last"},
        {IDM_BEGINNING, "&Beginnning"},
        {IDM_END, "&End"}}},
      {"S&elect",
       {{IDM_FROM_LEFT, "From &Left"},
        {IDM_FROM_RIGHT, "From &Right"},
        {IDM_UNSELECT_ALL, "&Unselect All"}}},
      {"&Options",
       {{IDM_COMPRESS_SPACES, "&Compress spaces"},
        {IDM_CHANGES_WITHIN_LINES, "Changes &within lines"},
        separator,
        {IDM_IGNORE_CASE, "Ignore &case"},
        {IDM_IGNORE_WHITE_SPACE, "Ignore &white space"},
        {IDM_IGNORE_SPACE_AMOUNT, "Ignore changes in &amount of white space"},
        {IDM_IGNORE_BLANK_LINES, "Ignore &blank lines"},
        separator,
        {IDM_LINE_NUMBERS, "&Line numbers"},
        {IDM_TAB_SIZE, "&Tab size"},
        {IDM_FONT, "&Font"},
        {IDM_TITLE_FONT, "T&itle Font"}}},
      {"&Help", {{IDM_HELP_CONTENTS, "&Contents"}, {IDM_ABOUT, "&About"}}},
  };
}

std::vector<plat::KeyBinding> accelerator_table() {
  return {
      {QKeySequence(Qt::Key_F1), IDM_HELP_CONTENTS},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), IDM_BEGINNING},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), IDM_END},
      {QKeySequence(Qt::CTRL | Qt::Key_F1), IDM_FILE1},
      {QKeySequence(Qt::CTRL | Qt::Key_F2), IDM_FILE2},
      {QKeySequence(Qt::CTRL | Qt::Key_D), IDM_DIFF},
      {QKeySequence(Qt::CTRL | Qt::Key_W), IDM_WRITE},
      {QKeySequence(Qt::CTRL | Qt::Key_N), IDM_NEXT},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), IDM_NEXT},
      {QKeySequence(Qt::CTRL | Qt::Key_P), IDM_PREV},
      {QKeySequence(Qt::ALT | Qt::Key_X), IDM_QUIT},
      {QKeySequence(Qt::CTRL | Qt::Key_F), IDM_FONT},
      {QKeySequence(Qt::CTRL | Qt::Key_T), IDM_TAB_SIZE},
  };
}

}  // namespace twincal
