#pragma once
// The menus 128 (no document open) and 129 (a document open), the accelerator table 128
// and the status-bar prompts, as data for the main frame to build.

#include <vector>

#include <QKeySequence>
#include <QString>

namespace octiva {

struct MenuItem {
  int id = 0;  // 0: a separator
  const char* label = "";
};

struct MenuPopup {
  const char* title;
  std::vector<MenuItem> items;
};

std::vector<MenuPopup> menu_resource(int id);

struct Accelerator {
  QKeySequence keys;
  int id;
};
std::vector<Accelerator> accelerator_table();

// The status-bar prompt of a command (the part of its string before the line break).
QString command_prompt(int id);

}  // namespace octiva
