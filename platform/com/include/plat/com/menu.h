#pragma once
// Menu handles as the shell gives them to an extension: a list of items into which the
// extension inserts its own, by position or before a command. The host then shows the
// items or looks one up by its label.

#include <string>
#include <vector>

#include "plat/com/interfaces.h"

namespace plat::com {

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// The flags a shell passes to QueryContextMenu.
constexpr UINT CMF_NORMAL = 0x0000;
constexpr UINT CMF_DEFAULTONLY = 0x0001;

struct MenuItem {
  UINT id = 0;
  std::string text;  // with its "&" mnemonic marks
  bool separator = false;
};

struct MenuData {
  std::vector<MenuItem> items;
};

HMENU create_popup_menu();
void destroy_menu(HMENU menu);
// By position: before the item at `position`, or at the end when it is past the last
// one (the platform's (UINT)-1). By command: before the item with identifier `position`,
// failing when there is none. Returns 0 on failure.
BOOL insert_menu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text);
int get_menu_item_count(HMENU menu);

}  // namespace plat::com
