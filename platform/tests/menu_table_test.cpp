// Menus and keys built from tables: what the bar holds, what choosing an item or pressing a
// key runs, and the items a caller builds itself.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

#include "plat/menu_table.h"

namespace {

// The menu's items as lines: "-" for a separator, "text=id", a sub-menu's items indented
// under "text>".
void describe(const QMenu& menu, const QString& indent, QStringList& lines) {
  for (QAction* item : menu.actions()) {
    if (item->isSeparator())
      lines << indent + QStringLiteral("-");
    else if (item->menu() != nullptr) {
      lines << indent + item->text() + QStringLiteral(">");
      describe(*item->menu(), indent + QStringLiteral("  "), lines);
    } else {
      lines << indent + item->text() + QStringLiteral("=") + QString::number(item->data().toInt());
    }
  }
}

const std::vector<plat::Menu> table = {
    {"&File", {{1, "&Open...\tCtrl+O"}, {}, {2, "E&xit"}}},
    {"&View",
     {{3, "&Zoom"},
      {0, "&Layout", {{4, "&Columns"}, {}, {0, "&More", {{5, "&Wide"}}}}},
      {6, "&Next   Ctrl+N"}}},
    {"", {{3, "Zoom &again"}}},
};

TEST(MenuTable, BuildsTheMenusWithTheirTextsSeparatorsAndSubMenus) {
  QMainWindow window;
  std::vector<int> ran;
  const plat::BuiltMenus built =
      plat::add_menus(*window.menuBar(), table, [&](int id) { ran.push_back(id); });
  ASSERT_EQ(built.menus.size(), 3u);
  QStringList titles;
  for (QAction* entry : window.menuBar()->actions()) titles << entry->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&View", ""}));
  QStringList lines;
  for (QMenu* menu : built.menus) {
    lines << QStringLiteral("[") + menu->title() + QStringLiteral("]");
    describe(*menu, QStringLiteral("  "), lines);
  }
  EXPECT_EQ(lines, (QStringList{"[&File]", "  &Open...\tCtrl+O=1", "  -", "  E&xit=2", "[&View]",
                                "  &Zoom=3", "  &Layout>", "    &Columns=4", "    -", "    &More>",
                                "      &Wide=5", "  &Next   Ctrl+N=6", "[]", "  Zoom &again=3"}));
  EXPECT_EQ(built.menus[1]->actions()[2]->text(), QStringLiteral("&Next   Ctrl+N"))
      << "a text stays as the table has it";

  // Every item by its identifier, an identifier in two places with both.
  std::vector<int> ids;
  for (const auto& [id, action] : built.actions) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 3, 4, 5, 6}));
  const auto [from, to] = built.actions.equal_range(3);
  for (auto it = from; it != to; ++it) it->second->trigger();
  built.actions.find(5)->second->trigger();
  EXPECT_EQ(ran, (std::vector<int>{3, 3, 5}));
  for (const auto& [id, action] : built.actions)
    EXPECT_TRUE(action->shortcut().isEmpty()) << "the keys are the key table's";
}

TEST(MenuTable, ItemsTheCallerBuildsAreLeftToIt) {
  QMainWindow window;
  std::vector<int> asked;
  const plat::BuiltMenus built = plat::add_menus(
      *window.menuBar(), table, [](int) {},
      [&](QMenu& menu, const plat::MenuItem& item) {
        asked.push_back(item.id);
        if (item.id != 4) return false;
        menu.addAction(QStringLiteral("built here"));
        return true;
      });
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 3})) << "items only, in table order";
  EXPECT_EQ(built.actions.count(4), 0u);
  QMenu* layout = built.menus[1]->actions()[1]->menu();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->actions()[0]->text(), QStringLiteral("built here"));
}

TEST(MenuTable, KeysAreActionsOfTheWindowThatRunTheirCommand) {
  QMainWindow window;
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  std::vector<int> ran;
  const std::vector<plat::KeyBinding> keys = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), 6},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), 6},
      {QKeySequence(Qt::Key_F3), 7},
  };
  const auto actions = plat::add_key_bindings(window, keys, [&](int id) { ran.push_back(id); });
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions.count(6), 2u);
  for (const auto& [id, action] : actions) {
    EXPECT_EQ(action->data().toInt(), id);
    EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
    EXPECT_TRUE(window.actions().contains(action));
  }
  QTest::keyClick(&window, Qt::Key_F3);
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ran, (std::vector<int>{7, 6, 6}));
}

}  // namespace
