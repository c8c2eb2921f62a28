#include "plat/com/menu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat::com {
namespace {

std::vector<std::string> labels(HMENU menu) {
  std::vector<std::string> out;
  for (const auto& item : menu->items) out.push_back(item.separator ? "-" : item.text);
  return out;
}

TEST(Menu, InsertsByPositionOrBeforeACommand) {
  struct Case {
    UINT position;
    UINT flags;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {0, MF_BYPOSITION, {"new", "a", "b"}}, {1, MF_BYPOSITION, {"a", "new", "b"}},
      {2, MF_BYPOSITION, {"a", "b", "new"}}, {0xFFFFFFFFU, MF_BYPOSITION, {"a", "b", "new"}},
      {11, MF_BYCOMMAND, {"a", "new", "b"}},
  };
  for (const auto& c : cases) {
    HMENU menu = create_popup_menu();
    insert_menu(menu, 0, MF_BYPOSITION, 10, "a");
    insert_menu(menu, 1, MF_BYPOSITION, 11, "b");
    EXPECT_EQ(insert_menu(menu, c.position, c.flags | MF_STRING, 7, "new"), 1);
    EXPECT_EQ(labels(menu), c.expected) << c.position;
    destroy_menu(menu);
  }
}

TEST(Menu, RefusesAMissingCommandAndKeepsSeparatorsEmpty) {
  HMENU menu = create_popup_menu();
  EXPECT_EQ(insert_menu(menu, 99, MF_BYCOMMAND, 1, "x"), 0);
  EXPECT_EQ(insert_menu(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, "ignored"), 1);
  EXPECT_EQ(labels(menu), std::vector<std::string>{"-"});
  EXPECT_EQ(get_menu_item_count(menu), 1);
  EXPECT_EQ(insert_menu(nullptr, 0, MF_BYPOSITION, 1, "x"), 0);
  destroy_menu(menu);
}

}  // namespace
}  // namespace plat::com
