// TfrmMain: the display options of the View and Options menus. ViewerSettings keeps and
// stores each choice; the window moves the menu marks and draws the dump again.
#include <algorithm>
#include <array>
#include <span>

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "plat/user_seam.h"
#include "tabrix/core/convert.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/general_error_box.h"
#include "tabrix/ui/menu_values.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {
namespace {

// A View menu of fixed values with "&Other" last, which asks for a number and clamps it
// into [lowest, highest]. The items are named the prefix and their value ("DataWidth16"),
// or the prefix and "Other".
struct MenuNames {
  const char* name;
  const char* caption;
  const char* itemPrefix;
};

struct OtherQuestion {
  const char* caption;
  const char* prompt;
  const char* invalidText;
  std::int32_t lowest;
  std::int32_t highest;
};

struct StoredValue {
  std::int32_t DisplaySettings::*current;
  void (ViewerSettings::*store)(std::int32_t);
};

struct ValueMenuRows {
  MenuNames names;
  std::span<const std::int32_t> values;
  std::array<const char*, 5> itemCaptions;
  OtherQuestion other;
  StoredValue stored;
};

// Indexed by TfrmMain::ValueMenu.
const ValueMenuRows kValueMenus[] = {
    {{"DataWidth1", "&Data Width", "DataWidth"},
     kDataWidths,
     {"&8 Bytes", "&16 Bytes", "&24 Bytes", "&32 Bytes", "&Other"},
     {"New Data Width", "Enter the new data width :", "Invalid Data Width", 8, 512},
     {&DisplaySettings::DataWidth, &ViewerSettings::SetDataWidth}},
    {{"HexGapFrequency1", "&Hex Gap Frequency", "HexGap"},
     kHexGaps,
     {"&4 Bytes", "&8 Bytes", "&16 Bytes", "&Other"},
     {"New Hex Gap Frequency", "Enter the hex gap frequency :", "Invalid hex gap frequency", 1,
      512},
     {&DisplaySettings::HexGapFreq, &ViewerSettings::SetHexGap}},
    {{"FontSize1", "&Font Size", "FontSize"},
     kFontSizes,
     {"&8 Point", "&10 Point", "1&2 Point", "1&4 Point", "&Other"},
     {"New Font Size", "Enter the font size :", "Invalid font size", 1, 18},
     {&DisplaySettings::FontSize, &ViewerSettings::SetFontSize}},
};

}  // namespace

void TfrmMain::BuildValueMenus(QMenu* view) {
  for (const ValueMenu menu : {DataWidthMenu, HexGapMenu, FontSizeMenu}) {
    const ValueMenuRows& rows = kValueMenus[menu];
    QMenu* sub = view->addMenu(QString::fromLatin1(rows.names.caption));
    sub->setObjectName(QString::fromLatin1(rows.names.name));
    auto* group = new QActionGroup(this);
    for (std::size_t i = 0; i <= rows.values.size(); ++i) {
      const bool other = i == rows.values.size();
      QAction* a = sub->addAction(QString::fromLatin1(rows.itemCaptions[i]));
      a->setObjectName(QString::fromLatin1(rows.names.itemPrefix) +
                       (other ? QStringLiteral("Other") : QString::number(rows.values[i])));
      a->setCheckable(true);
      group->addAction(a);
      valueItems_[menu].push_back(a);
      connect(a, &QAction::triggered, this, [this, menu, i, other] {
        RunHandler(this, [&] {
          if (other)
            AskOtherValue(menu);
          else
            SetValue(menu, static_cast<int>(i), kValueMenus[menu].values[i]);
        });
      });
    }
  }
}

void TfrmMain::SetValue(ValueMenu menu, int item, std::int32_t value) {
  valueItem_[menu] = item;
  (settings_.*kValueMenus[menu].stored.store)(value);
  CheckItems();
  DisplayBuffer();  // in the new font, when it is the font size that changed
}

void TfrmMain::AskOtherValue(ValueMenu menu) {
  const ValueMenuRows& rows = kValueMenus[menu];
  const OtherQuestion& q = rows.other;
  const auto n =
      AskNumber(QString::fromLatin1(q.caption), QString::fromLatin1(q.prompt),
                settings_.Display().*rows.stored.current, QString::fromLatin1(q.invalidText));
  if (!n) {
    CheckItems();
    return;
  }
  SetValue(menu, static_cast<int>(rows.values.size()), std::clamp(*n, q.lowest, q.highest));
}

std::optional<std::int32_t> TfrmMain::AskNumber(const QString& caption, const QString& prompt,
                                                std::int32_t initial, const QString& invalidText) {
  const auto text = plat::user().input_text(this, caption, prompt, QString::number(initial));
  if (!text) return std::nullopt;
  const auto number = TryStrToInt(QStringToAnsi(*text));
  if (!number) Warning(invalidText);
  return number;
}

// ASCII keeps the EBCDIC code page for the next EBCDIC.
void TfrmMain::SetCharacterSet(CharacterSet::Kind kind) {
  if (settings_.SetCharacterSet({kind, settings_.Display().characterSet.ebcdicCodePage})) {
    CheckItems();
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::ChooseEbcdicCodePage(std::int32_t number) {
  if (settings_.SetEbcdicCodePage(number) && settings_.Display().characterSet.IsEbcdic())
    DisplayBuffer();
  CheckItems();
}

void TfrmMain::SetOffsetType(char type) {
  if (settings_.SetOffsetType(type)) DisplayBuffer();
  CheckItems();
}

void TfrmMain::SetOffsetBase(std::int32_t base) {
  if (settings_.SetOffsetBase(base)) DisplayBuffer();
  CheckItems();
}

void TfrmMain::ChooseColor(DumpColor which) {
  const auto chosen = plat::user().choose_color(this, ColorFromNumber(settings_.Color(which)));
  if (!chosen) return;
  settings_.SetColor(which, NumberFromColor(*chosen));
  DisplayBuffer();
}

void TfrmMain::AutoOpen1Click() {
  const bool on = !settings_.AutoOpen();
  autoItems_[0]->setChecked(on);
  settings_.SetAutoOpen(on);
}

void TfrmMain::AutoClear1Click() {
  const bool on = !settings_.AutoClear();
  autoItems_[1]->setChecked(on);
  settings_.SetAutoClear(on);
}

}  // namespace tabrix
