#pragma once
// The menu "MENU_1" and the keyboard table "GDIFF_ACC" as data: the window builds its
// menu bar, the panes' context menu and its shortcuts from them, with the command
// identifiers as the dispatch keys.

#include <vector>

#include <QKeySequence>

namespace twincal {

struct menu_item {
  int id = 0;  // 0: a separator
  const char* label = "";
};

struct menu_popup {
  const char* title;  // the first popup has none; it is also the panes' context menu
  std::vector<menu_item> items;
};

std::vector<menu_popup> menu_resource();

struct accelerator {
  QKeySequence keys;
  int id;
};

std::vector<accelerator> accelerator_table();

}  // namespace twincal
