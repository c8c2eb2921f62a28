#include "plat/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace plat {
namespace {

void connect_command(QAction* action, int id, const CommandFunction& run) {
  action->setData(id);
  QObject::connect(action, &QAction::triggered, action, [run, id] { run(id); });
}

void add_items(QMenu& menu, const std::vector<MenuItem>& items, const CommandFunction& run,
               const ItemBuilder& build_item, std::multimap<int, QAction*>& actions) {
  for (const MenuItem& item : items) {
    if (!item.items.empty()) {
      add_items(*menu.addMenu(QString::fromLatin1(item.text)), item.items, run, build_item,
                actions);
      continue;
    }
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    if (build_item && build_item(menu, item)) continue;
    QAction* action = menu.addAction(QString::fromLatin1(item.text));
    connect_command(action, item.id, run);
    actions.emplace(item.id, action);
  }
}

}  // namespace

BuiltMenus add_menus(QMenuBar& bar, const std::vector<Menu>& table, const CommandFunction& run,
                     const ItemBuilder& build_item) {
  BuiltMenus built;
  for (const Menu& entry : table) {
    QMenu* menu = bar.addMenu(QString::fromLatin1(entry.title));
    built.menus.push_back(menu);
    add_items(*menu, entry.items, run, build_item, built.actions);
  }
  return built;
}

std::multimap<int, QAction*> add_key_bindings(QWidget& window,
                                              const std::vector<KeyBinding>& bindings,
                                              const CommandFunction& run) {
  std::multimap<int, QAction*> actions;
  for (const KeyBinding& binding : bindings) {
    auto* action = new QAction(&window);
    action->setShortcut(binding.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect_command(action, binding.id, run);
    window.addAction(action);
    actions.emplace(binding.id, action);
  }
  return actions;
}

}  // namespace plat
