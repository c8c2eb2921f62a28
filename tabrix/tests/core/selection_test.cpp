// Selection by mouse and keys, the highlight changes, and the status bar texts.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/selection.h"
#include "tabrix/core/status_texts.h"

namespace tabrix {
namespace {

TEST(MouseSelection, ShiftExtendsForwardOtherwiseRestarts) {
  const ByteRange none{};
  EXPECT_EQ(MouseSelection(none, 5, false), (ByteRange{5, 1}));
  EXPECT_EQ(MouseSelection(none, 5, true), (ByteRange{5, 1}));
  EXPECT_EQ(MouseSelection({5, 1}, 8, true), (ByteRange{5, 4}));
  EXPECT_EQ(MouseSelection({5, 4}, 6, true), (ByteRange{5, 2}));
  EXPECT_EQ(MouseSelection({5, 4}, 3, true), (ByteRange{3, 1}));  // before the start
  EXPECT_EQ(MouseSelection({5, 4}, 5, true), (ByteRange{5, 1}));
  EXPECT_EQ(MouseSelection({5, 4}, 9, false), (ByteRange{9, 1}));
}

struct KeyCase {
  ByteRange current;
  SelectionKey key;
  std::optional<std::int32_t> selects;
};

TEST(KeySelection, MovesInsideTheRecordOnly) {
  // 70 bytes at width 32.
  const KeyCase cases[] = {
      {{}, SelectionKey::Home, 0},
      {{40, 3}, SelectionKey::Home, 0},
      {{}, SelectionKey::End, 69},
      {{}, SelectionKey::Right, 0},
      {{}, SelectionKey::Down, 31},
      {{}, SelectionKey::Left, std::nullopt},
      {{}, SelectionKey::Up, std::nullopt},
      {{0, 1}, SelectionKey::Left, std::nullopt},
      {{1, 1}, SelectionKey::Left, 0},
      {{68, 1}, SelectionKey::Right, 69},
      {{69, 1}, SelectionKey::Right, std::nullopt},
      {{31, 1}, SelectionKey::Up, std::nullopt},
      {{32, 1}, SelectionKey::Up, 0},
      {{37, 1}, SelectionKey::Down, 69},
      {{38, 1}, SelectionKey::Down, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "start " << c.current.start << " key " << static_cast<int>(c.key));
    EXPECT_EQ(KeySelection(c.current, c.key, 70, 32), c.selects);
  }
  EXPECT_EQ(KeySelection({}, SelectionKey::End, 0, 32), std::nullopt);
  EXPECT_EQ(KeySelection({}, SelectionKey::Home, 0, 32), std::nullopt);
}

TEST(ChangeHighlight, RedrawsOnlyTheBytesThatChange) {
  using V = std::vector<std::int32_t>;
  auto same = ChangeHighlight({5, 2}, {5, 2});
  EXPECT_TRUE(same.normal.empty() && same.highlighted.empty());
  auto longer = ChangeHighlight({5, 2}, {5, 4});
  EXPECT_EQ(longer.highlighted, (V{7, 8}));
  EXPECT_TRUE(longer.normal.empty());
  auto shorter = ChangeHighlight({5, 4}, {5, 1});
  EXPECT_EQ(shorter.normal, (V{6, 7, 8}));
  EXPECT_TRUE(shorter.highlighted.empty());
  auto moved = ChangeHighlight({5, 2}, {9, 1});
  EXPECT_EQ(moved.normal, (V{5, 6}));
  EXPECT_EQ(moved.highlighted, (V{9}));
  auto first = ChangeHighlight({}, {3, 1});
  EXPECT_TRUE(first.normal.empty());
  EXPECT_EQ(first.highlighted, (V{3}));
}

TEST(StatusTexts, PanelsAndBothSpellingsOfTheLabel) {
  DisplaySettings display;
  display.OffsetBase = 1;
  display.OffsetType = 'd';
  display.OffsetLabel = OffsetLabelAtStart(1);
  const ByteRange bytes5to8{5, 4};
  StatusTexts texts = MakeStatusTexts(12, 80, bytes5to8, display);
  EXPECT_EQ(texts[0], "ASCII");
  EXPECT_EQ(texts[1], "Rec: 12");
  EXPECT_EQ(texts[2], "Len: 80");
  EXPECT_EQ(texts[3], "Byte : 6 to 9");
  EXPECT_EQ(texts[4], "");

  display.OffsetLabel = OffsetLabelFromMenu(1);
  EXPECT_EQ(SelectionStatusText(bytes5to8, display), " Byte  : 6 to 9");

  display.OffsetBase = 0;
  display.OffsetLabel = OffsetLabelFromMenu(0);
  display.OffsetType = 'x';
  display.characterSet = CharacterSet::EBCDIC;
  texts = MakeStatusTexts(1, 0, {26, 1}, display);
  EXPECT_EQ(texts[0], "EBCDIC");
  EXPECT_EQ(texts[3], " Offset  : 1A");
  EXPECT_EQ(MakeStatusTexts(1, 0, {}, display)[3], "");
  EXPECT_EQ(OffsetLabelAtStart(0), "Offset");
}

}  // namespace
}  // namespace tabrix
