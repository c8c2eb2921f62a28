#include "plat/com/menu.h"

#include <algorithm>
#include <new>

namespace plat::com {

HMENU create_popup_menu() {
  return new (std::nothrow) MenuData;
}

void destroy_menu(HMENU menu) {
  delete menu;
}

BOOL insert_menu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
  if (menu == nullptr) return 0;
  auto& items = menu->items;
  auto where = items.end();
  if ((flags & MF_BYPOSITION) != 0) {
    if (position < items.size()) where = items.begin() + position;
  } else {
    where = std::find_if(items.begin(), items.end(),
                         [&](const MenuItem& item) { return item.id == position; });
    if (where == items.end()) return 0;
  }
  MenuItem item;
  item.separator = (flags & MF_SEPARATOR) != 0;
  item.id = static_cast<UINT>(id);
  if (!item.separator && text != nullptr) item.text = text;
  items.insert(where, std::move(item));
  return 1;
}

int get_menu_item_count(HMENU menu) {
  return menu == nullptr ? -1 : static_cast<int>(menu->items.size());
}

}  // namespace plat::com
