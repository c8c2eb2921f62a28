// The registry settings: first start, broken values, corrections, and the history rules.
#include <string>

#include <gtest/gtest.h>

#include "plat/registry.h"
#include "tabrix/core/history.h"
#include "tabrix/core/results_lines.h"
#include "tabrix/core/settings.h"
#include "temp_home.h"

namespace tabrix {
namespace {

using plat::RegistryKey;
using plat::RegistryRoot;
using plat::RegistryValueKind;

class Settings : public plat::testkit::TempHomeTest {
 protected:
  RegistryKey Key() {
    std::error_code error;
    auto key = RegistryKey::create(RegistryRoot::CurrentUser, kSettingsKeyPath, error);
    EXPECT_TRUE(key) << error.message();
    return *key;
  }
  SettingsStore store;
};

TEST_F(Settings, FirstStartWritesEveryDefaultInOrder) {
  EXPECT_FALSE(RegistryKey::open(RegistryRoot::CurrentUser, kSettingsKeyPath));
  const SettingsReading reading = store.ReadSettings();
  EXPECT_TRUE(reading.defaultsWritten);
  const TabrixSettings& s = reading.settings;
  EXPECT_EQ(s.LRECL, 1024);
  EXPECT_EQ(s.Left, 50);
  EXPECT_EQ(s.Top, 50);
  EXPECT_EQ(s.Width, 550);
  EXPECT_EQ(s.Height, 350);
  EXPECT_EQ(s.DataWidth, 32);
  EXPECT_EQ(s.HexGapFreq, 4);
  EXPECT_EQ(s.OffsetType, "x");
  EXPECT_EQ(s.OffsetBase, 1);
  EXPECT_EQ(s.CharacterSet, "ASCII");
  EXPECT_EQ(s.FontSize, 8);
  for (const auto& name : s.history) EXPECT_EQ(name, "");

  const auto values = Key().values();
  const char* order[] = {
      "LRECL",        "Character Set", "Offset Type",  "Offset Base", "Top",
      "Left",         "Width",         "Height",       "RTOffset",    "RTLength",
      "FPOffset",     "FPLength",      "FLDOffset",    "FLDLength",   "State",
      "History1",     "History2",      "History3",     "History4",    "Data Width",
      "HEX Gap Freq", "Heading Color", "Offset Color", "Hex Color",   "Char Color",
      "Back Color",   "Auto Open",     "Auto Clear",   "Font Size",   "EBCDIC Code Page"};
  ASSERT_EQ(values.size(), std::size(order));
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].name, order[i]);
  EXPECT_EQ(values[0].value.kind, RegistryValueKind::Dword);
  EXPECT_EQ(values[1].value.kind, RegistryValueKind::String);
  EXPECT_EQ(Key().get("Heading Color")->dword, 32768u);
  EXPECT_EQ(Key().get("Offset Color")->dword, 16711680u);
  EXPECT_EQ(Key().get("Back Color")->dword, 16777215u);

  // The second start reads what the first wrote.
  EXPECT_FALSE(store.ReadSettings().defaultsWritten);
}

TEST_F(Settings, MistypedOrMissingValueBringsBackTheWholeDefaultSet) {
  store.WriteDefaultSettings();
  store.WriteInteger("Data Width", 16);
  store.WriteString("Font Size", "12");  // an integer stored as a string
  SettingsReading reading = store.ReadSettings();
  EXPECT_TRUE(reading.defaultsWritten);
  EXPECT_EQ(reading.settings.DataWidth, 32);
  EXPECT_EQ(Key().get("Data Width")->dword, 32u);
  EXPECT_EQ(Key().get("Font Size")->kind, RegistryValueKind::Dword);

  std::error_code error;
  Key().delete_value("Back Color", error);
  store.WriteInteger("LRECL", 80);
  reading = store.ReadSettings();
  EXPECT_TRUE(reading.defaultsWritten);
  EXPECT_EQ(reading.settings.LRECL, 1024);

  // A missing string is empty, not a failure.
  Key().delete_value("History2", error);
  store.WriteInteger("LRECL", 80);
  reading = store.ReadSettings();
  EXPECT_FALSE(reading.defaultsWritten);
  EXPECT_EQ(reading.settings.LRECL, 80);
}

TEST_F(Settings, UnusableValuesAreReplacedAndStoredBack) {
  store.WriteDefaultSettings();
  store.WriteInteger("LRECL", 40000);
  store.WriteString("Character Set", "EBCDICX");
  store.WriteString("Offset Type", "q");
  store.WriteInteger("Data Width", 0);
  store.WriteInteger("HEX Gap Freq", 9999);
  store.WriteInteger("Font Size", 40);
  const SettingsReading reading = store.ReadSettings();
  EXPECT_FALSE(reading.defaultsWritten);
  EXPECT_TRUE(reading.corrected);
  EXPECT_EQ(reading.settings.LRECL, 1024);
  EXPECT_EQ(reading.settings.CharacterSet, "ASCII");
  EXPECT_EQ(reading.settings.OffsetType, "x");
  EXPECT_EQ(reading.settings.DataWidth, 8);
  EXPECT_EQ(reading.settings.HexGapFreq, 512);
  EXPECT_EQ(reading.settings.FontSize, 18);
  EXPECT_EQ(Key().get("LRECL")->dword, 1024u);
  EXPECT_EQ(Key().get("Character Set")->string, "ASCII");
  EXPECT_EQ(Key().get("Offset Type")->string, "x");

  store.WriteInteger("LRECL", 0);
  EXPECT_EQ(store.ReadSettings().settings.LRECL, 1024);
  store.WriteString("Character Set", "EBCDIC");
  EXPECT_EQ(store.ReadSettings().settings.CharacterSet, "EBCDIC");
}

TEST_F(Settings, TheEbcdicCodePageIsOptionalAndOnlyAnOfferedOne) {
  store.WriteDefaultSettings();
  std::error_code error;
  ASSERT_TRUE(Key().delete_value("EBCDIC Code Page", error));
  SettingsReading reading = store.ReadSettings();
  EXPECT_FALSE(reading.defaultsWritten);  // a store from before the code page keeps its values
  EXPECT_EQ(reading.settings.EbcdicCodePage, 37);
  store.WriteInteger("EBCDIC Code Page", 1141);
  EXPECT_EQ(store.ReadSettings().settings.EbcdicCodePage, 1141);
  store.WriteInteger("EBCDIC Code Page", 875);
  EXPECT_EQ(store.ReadSettings().settings.EbcdicCodePage, 875);
  for (const std::int32_t unusable : {1026, 0, -1, 99999}) {
    store.WriteInteger("EBCDIC Code Page", unusable);
    reading = store.ReadSettings();
    EXPECT_TRUE(reading.corrected) << unusable;
    EXPECT_EQ(reading.settings.EbcdicCodePage, 37);
    EXPECT_EQ(Key().get("EBCDIC Code Page")->dword, 37u);
  }
}

TEST_F(Settings, HistoryIsStoredUnderItsFourNames) {
  store.WriteDefaultSettings();
  History h{"e", "d", "c", "b"};
  store.WriteHistory(h);
  EXPECT_EQ(Key().get("History1")->string, "e");
  EXPECT_EQ(Key().get("History4")->string, "b");
  EXPECT_EQ(store.ReadSettings().settings.history, h);
}

TEST(HistoryRules, OpeningAndChoosingEntries) {
  History h;
  for (const char* name : {"A", "B", "C", "D", "E"}) RecordOpenedFile(h, name);
  EXPECT_EQ(h, (History{"E", "D", "C", "B"}));
  RecordOpenedFile(h, "C");
  EXPECT_EQ(h, (History{"E", "D", "C", "B"}));
  EXPECT_EQ(MoveChosenEntryToTop(h, 2), 3);
  EXPECT_EQ(h, (History{"C", "E", "D", "B"}));
  EXPECT_EQ(MoveChosenEntryToTop(h, 1), 2);
  EXPECT_EQ(h, (History{"E", "C", "D", "B"}));
  EXPECT_EQ(MoveChosenEntryToTop(h, 3), 4);
  EXPECT_EQ(h, (History{"B", "E", "C", "D"}));
  EXPECT_EQ(HistoryCaption(0, "/data/x.ebc"), "&1 /data/x.ebc");
  EXPECT_EQ(HistoryCaption(3, "/data/R&D & more.ebc"), "&4 /data/R&&D && more.ebc");

  History partial;
  RecordOpenedFile(partial, "A");
  RecordOpenedFile(partial, "B");
  EXPECT_EQ(partial, (History{"B", "A", "", ""}));
}

TEST(BreakLines, SeparateReportsButNotBeforeTheFirst) {
  EXPECT_TRUE(BreakLines(0).empty());
  const auto lines = BreakLines(3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], std::string(80, '-'));
  EXPECT_EQ(lines[2], " ");
}

}  // namespace
}  // namespace tabrix
