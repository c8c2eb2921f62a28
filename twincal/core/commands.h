#pragma once
// Command identifiers: the dispatch keys of the menu, the keyboard table and the panes'
// context menu.

namespace twincal {

enum command_id : int {
  IDM_NEXT = 6,
  IDM_PREV = 7,
  IDM_FROM_LEFT = 8,
  IDM_FROM_RIGHT = 9,
  IDM_UNSELECT_ALL = 10,
  IDM_TITLE_FONT = 11,
  IDM_TAB_SIZE = 12,
  IDM_FONT = 13,
  IDM_COMPRESS_SPACES = 14,
  IDM_PRINT = 17,
  IDM_HELP_CONTENTS = 256,
  IDM_BEGINNING = 301,
  IDM_END = 302,
  IDM_FILE1 = 303,
  IDM_FILE2 = 304,
  IDM_DIFF = 305,
  IDM_WRITE = 306,
  IDM_QUIT = 307,
  IDM_LINE_NUMBERS = 308,
  IDM_ABOUT = 309,
  IDM_FIRST = 310,
  IDM_LAST = 311,
  IDM_CHANGES_WITHIN_LINES = 312,
  IDM_IGNORE_CASE = 313,
  IDM_IGNORE_WHITE_SPACE = 314,
  IDM_IGNORE_SPACE_AMOUNT = 315,
  IDM_IGNORE_BLANK_LINES = 316,
};

// Runs the navigation and selection commands (6 to 10, 301, 302, 310, 311), which need
// nothing from the window; returns false for any other identifier.
bool run_navigation_command(int id);

}  // namespace twincal
