#pragma once
// The menus 128 (no document open) and 129 (a document open), the accelerator table 128
// and the status-bar prompts, as data for the main frame to build.

#include <vector>

#include <QString>

#include "plat/menu_table.h"

namespace octiva {

std::vector<plat::Menu> menu_resource(int id);

std::vector<plat::KeyBinding> accelerator_table();

// The status-bar prompt of a command (the part of its string before the line break).
QString command_prompt(int id);

}  // namespace octiva
