#pragma once
// A window's menus and keys as data, and what builds them: a menu table (menus of items
// with command identifiers, texts with their `&` mnemonics, separators and sub-menus) and
// a key table (keys bound to the same identifiers). The builders make the QMenus and
// QActions, each action carrying its identifier as its data and calling the window's
// command function with it, and hand them back keyed by identifier.
//
// An item's text is shown as it is, so it may name the keys itself: after a tab they
// stand in the menu's column for keys. The keys that act are the key table's, actions of
// the window: a key works however many items share its command, and whether an item is
// greyed does not change what its key does.

#include <functional>
#include <map>
#include <vector>

#include <QKeySequence>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace plat {

struct MenuItem {
  int id = 0;                        // 0 with no items: a separator
  const char* text = "";             // Latin-1
  std::vector<MenuItem> items = {};  // not empty: a sub-menu titled `text`
};

struct Menu {
  const char* title;  // Latin-1; may be empty
  std::vector<MenuItem> items;
};

struct KeyBinding {
  QKeySequence keys;
  int id;
};

using CommandFunction = std::function<void(int id)>;

// What add_menus built: the bar's menus in the table's order, and the action of every item
// by its identifier (an identifier in several places has several).
struct BuiltMenus {
  std::vector<QMenu*> menus;
  std::multimap<int, QAction*> actions;
};

// Asked first for every item that is not a separator or a sub-menu; true when it has put
// the item into `menu` itself (a list that grows at run time, say), which add_menus then
// leaves out of what it returns.
using ItemBuilder = std::function<bool(QMenu& menu, const MenuItem& item)>;

// Appends the table's menus to `bar`.
BuiltMenus add_menus(QMenuBar& bar, const std::vector<Menu>& table, const CommandFunction& run,
                     const ItemBuilder& build_item = {});

// One action of `window` for each binding, acting while the window is active; by identifier.
std::multimap<int, QAction*> add_key_bindings(QWidget& window,
                                              const std::vector<KeyBinding>& bindings,
                                              const CommandFunction& run);

}  // namespace plat
