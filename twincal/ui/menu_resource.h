#pragma once
// The menu "MENU_1" and the keyboard table "GDIFF_ACC" as data: the window builds its
// menu bar, the panes' context menu and its shortcuts from them, with the command
// identifiers as the dispatch keys.

#include <vector>

#include "plat/menu_table.h"

namespace twincal {

// The first menu has no title; it is also the panes' context menu.
std::vector<plat::Menu> menu_resource();

std::vector<plat::KeyBinding> accelerator_table();

}  // namespace twincal
