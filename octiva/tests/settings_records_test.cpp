#include <gtest/gtest.h>

#include "octiva/core/octiva_settings.h"
#include "plat/registry.h"
#include "temp_home.h"

namespace octiva {

using plat::testkit::TempHomeTest;

namespace {

TEST(OctivaSettingsRecords, LogicalFontKeepsItsSixtyByteLayout) {
  LogicalFont font = LogicalFont::default_view_font();
  font.weight = 700;
  font.italic = 1;
  font.pitch_and_family = 0x31;
  const auto bytes = font.to_bytes();
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<std::uint8_t>{0xF3, 0xFF, 0xFF, 0xFF}));  // height -13
  EXPECT_EQ(bytes[16], 0xBC);                                      // weight 700
  EXPECT_EQ(bytes[17], 0x02);
  EXPECT_EQ(bytes[20], 1);     // italic
  EXPECT_EQ(bytes[27], 0x31);  // pitch and family
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 35), "Courier");
  EXPECT_EQ(bytes[35], 0);
  EXPECT_EQ(LogicalFont::from_bytes(bytes), font);
  EXPECT_EQ(LogicalFont::from_bytes(std::vector<std::uint8_t>(59)), std::nullopt);

  font.set_face(std::string(40, 'x'));
  EXPECT_EQ(font.face(), std::string(31, 'x')) << "the face keeps its terminating zero";
}

TEST(OctivaSettingsRecords, WindowPlacementKeepsItsFortyFourByteLayout) {
  WindowPlacement placement;
  placement.flags = WindowPlacement::restore_to_maximized;
  placement.show_command = WindowPlacement::show_maximized;
  placement.normal_left = 10;
  placement.normal_top = 20;
  placement.normal_right = 810;
  placement.normal_bottom = -1;
  const auto bytes = placement.to_bytes();
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(bytes[0], 44);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes[8], 3);
  EXPECT_EQ(bytes[28], 10);
  EXPECT_EQ(bytes[43], 0xFF);
  EXPECT_EQ(WindowPlacement::from_bytes(bytes), placement);
  EXPECT_EQ(WindowPlacement::from_bytes(std::vector<std::uint8_t>(45)), std::nullopt);
}

class OctivaSettingsStore : public TempHomeTest {};

TEST_F(OctivaSettingsStore, FirstStartHasTheDefaults) {
  OctivaSettings settings;
  settings.load();
  EXPECT_EQ(settings, OctivaSettings{});
  EXPECT_EQ(settings.view_font.height, -13);
  EXPECT_EQ(settings.view_font.face(), "Courier");
  EXPECT_EQ(settings.hex_address, 1);
  EXPECT_EQ(settings.text_editor, "xdg-open");
  EXPECT_EQ(load_window_placement(), std::nullopt);
}

TEST_F(OctivaSettingsStore, RoundTripWithTheNamesAndKinds) {
  OctivaSettings settings;
  settings.view_font.set_face("DejaVu Sans Mono");
  settings.view_font.height = -16;
  settings.hex_address = 0;
  settings.upper_characters = 1;
  settings.fixed_columns = 16;
  settings.text_editor = "/usr/bin/mousepad";
  settings.print_margins = {500, 750, 1000, 1250};
  settings.value_inspector = 1;
  settings.value_inspector_area = 8;
  ASSERT_TRUE(settings.save());

  OctivaSettings loaded;
  loaded.load();
  EXPECT_EQ(loaded, settings);

  auto key = plat::RegistryKey::open(plat::RegistryRoot::CurrentUser,
                                     "Software\\Quenfield Software\\Octiva\\Settings");
  ASSERT_TRUE(key);
  std::vector<std::string> names;
  for (const auto& entry : key->values()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Font", "Hex Address", "Upper Characters",
                                             "Fixed Columns", "Text Editor", "Print Margins",
                                             "Value Inspector", "Value Inspector Area"}));
  EXPECT_EQ(key->get("Hex Address")->kind, plat::RegistryValueKind::Dword);
  EXPECT_EQ(key->get("Text Editor")->kind, plat::RegistryValueKind::String);
  EXPECT_EQ(key->get("Print Margins")->binary.size(), 16u);

  WindowPlacement placement;
  placement.normal_right = 640;
  ASSERT_TRUE(save_window_placement(placement));
  EXPECT_EQ(load_window_placement(), placement);
}

TEST_F(OctivaSettingsStore, WrongSizedOrKindedValuesAreIgnored) {
  std::error_code error;
  auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser,
                                       "Software\\Quenfield Software\\Octiva\\Settings", error);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->set_binary("Font", std::vector<std::uint8_t>(59, 1), error));
  ASSERT_TRUE(key->set_binary("Print Margins", std::vector<std::uint8_t>(12, 1), error));
  ASSERT_TRUE(key->set_binary("WindowPos", std::vector<std::uint8_t>(40, 1), error));
  ASSERT_TRUE(key->set_string("Hex Address", "0", error));
  ASSERT_TRUE(key->set_dword("Fixed Columns", 8, error));
  OctivaSettings settings;
  settings.load();
  OctivaSettings expected;
  expected.fixed_columns = 8;
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(load_window_placement(), std::nullopt);
}

// A hand-edited font height is held to a drawable size, and that is what exit stores.
TEST_F(OctivaSettingsStore, StoredFontHeightsAreClampedAndStoredClamped) {
  struct Case {
    std::int32_t stored, loaded;
  } cases[] = {
      {INT32_MIN, -LogicalFont::max_pixel_height},
      {0x7fffffff, LogicalFont::max_pixel_height},
      {-13, -13},
      {0, 0},
      {-1, -1},
      {LogicalFont::max_pixel_height + 1, LogicalFont::max_pixel_height},
  };
  for (const Case& c : cases) {
    LogicalFont font = LogicalFont::default_view_font();
    font.height = c.stored;
    std::error_code error;
    auto key = plat::RegistryKey::create(plat::RegistryRoot::CurrentUser,
                                         "Software\\Quenfield Software\\Octiva\\Settings", error);
    ASSERT_TRUE(key && key->set_binary("Font", font.to_bytes(), error));
    OctivaSettings settings;
    settings.load();
    EXPECT_EQ(settings.view_font.height, c.loaded) << c.stored;
    ASSERT_TRUE(settings.save());
    OctivaSettings again;
    again.load();
    EXPECT_EQ(again.view_font.height, c.loaded) << c.stored;
  }
}

}  // namespace

}  // namespace octiva
