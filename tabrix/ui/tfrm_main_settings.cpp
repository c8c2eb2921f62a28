// TfrmMain: the settings read at start and the display options of the menus.
#include <algorithm>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include "plat/screen_fit.h"
#include "plat/user_seam.h"
#include "tabrix/core/convert.h"
#include "tabrix/core/ebcdic_table.h"
#include "tabrix/ui/ansi_text.h"
#include "tabrix/ui/dump_surface.h"
#include "tabrix/ui/menu_values.h"
#include "tabrix/ui/tfrm_main.h"
#include "tabrix/ui/window_font.h"

namespace tabrix {

void TfrmMain::ApplySettings(const TabrixSettings& s) {
  state_.LRECL = s.LRECL;
  display_.DataWidth = s.DataWidth;
  display_.HexGapFreq = s.HexGapFreq;
  display_.FontSize = s.FontSize;
  dataWidthItem_ = ItemFor(kDataWidths, s.DataWidth);
  hexGapItem_ = ItemFor(kHexGaps, s.HexGapFreq);
  fontSizeItem_ = ItemFor(kFontSizes, s.FontSize);
  display_.characterSet = {
      s.CharacterSet == "EBCDIC" ? CharacterSet::Kind::Ebcdic : CharacterSet::Kind::Ascii,
      s.EbcdicCodePage};
  AutoOpen = s.AutoOpen != 0;
  AutoClear = s.AutoClear != 0;
  display_.OffsetType = s.OffsetType == "d" ? 'd' : 'x';
  display_.OffsetBase = s.OffsetBase;
  display_.OffsetLabel = OffsetLabelAtStart(s.OffsetBase);
  // A stored rectangle the screen cannot hold (a size of 0x7fffffff, a left of 100000)
  // is fitted onto it, and what was applied is stored in its place.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect fitted =
      plat::fit_to_available(s.Left, s.Top, s.Width, s.Height, QSize(200, 150),
                             screen != nullptr ? screen->availableGeometry() : QRect());
  setGeometry(fitted);
  normalRect_ = fitted;
  // Compared field by field: a stored size near 2^31 cannot even be held in a QRect.
  if (fitted.left() != s.Left || fitted.top() != s.Top || fitted.width() != s.Width ||
      fitted.height() != s.Height) {
    StoreWindowRect(fitted, std::nullopt);
  }
  state_.RTOffset = s.RTOffset;
  state_.RTLength = s.RTLength;
  state_.FPOffset = s.FPOffset;
  state_.FPLength = s.FPLength;
  if (s.State == 1)
    setWindowState(Qt::WindowMinimized);
  else if (s.State == 2)
    setWindowState(Qt::WindowMaximized);
  history_ = s.history;
  BuildHistoryList();
  display_.HeadingColor = s.HeadingColor;
  display_.OffsetColor = s.OffsetColor;
  display_.HexColor = s.HexColor;
  display_.CharColor = s.CharColor;
  display_.BackColor = s.BackColor;
  client->setFont(WindowFont(display_.FontSize));
  CheckItems();
}

// Puts the radio and check marks where the settings are.
void TfrmMain::CheckItems() {
  const bool ebcdic = display_.characterSet.IsEbcdic();
  ASCII1->setChecked(!ebcdic);
  EBCDIC1->setChecked(ebcdic);
  spdASCII->setChecked(!ebcdic);
  spdEBCDIC->setChecked(ebcdic);
  Decimal1->setChecked(display_.OffsetType == 'd');
  Hexadecimal1->setChecked(display_.OffsetType != 'd');
  OneBased1->setChecked(display_.OffsetBase == 1);
  ZeroBased1->setChecked(display_.OffsetBase != 1);
  DataWidthItems[static_cast<std::size_t>(dataWidthItem_)]->setChecked(true);
  HexGapItems[static_cast<std::size_t>(hexGapItem_)]->setChecked(true);
  FontSizeItems[static_cast<std::size_t>(fontSizeItem_)]->setChecked(true);
  AutoOpen1->setChecked(AutoOpen);
  AutoClear1->setChecked(AutoClear);
  const std::vector<EbcdicCodePage>& pages = EbcdicCodePages();
  for (std::size_t i = 0; i < pages.size() && i < CodePageItems.size(); ++i)
    CodePageItems[i]->setChecked(pages[i].number == display_.characterSet.ebcdicCodePage);
}

// --- display settings ------------------------------------------------------------------

void TfrmMain::SetCharacterSet(CharacterSet set) {
  if (display_.characterSet != set) {
    display_.characterSet = set;
    settings_.WriteString("Character Set", CharacterSetName(set));
    CheckItems();
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::ASCII1Click() {
  SetCharacterSet({CharacterSet::Kind::Ascii, display_.characterSet.ebcdicCodePage});
}
void TfrmMain::EBCDIC1Click() {
  SetCharacterSet(CharacterSet::Ebcdic(display_.characterSet.ebcdicCodePage));
}

void TfrmMain::ChooseEbcdicCodePage(std::int32_t number) {
  if (display_.characterSet.ebcdicCodePage != number) {
    display_.characterSet.ebcdicCodePage = number;
    settings_.WriteInteger("EBCDIC Code Page", number);
    if (display_.characterSet.IsEbcdic()) DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::Decimal1Click() {
  if (display_.OffsetType != 'd') {
    display_.OffsetType = 'd';
    settings_.WriteString("Offset Type", "d");
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::Hexadecimal1Click() {
  if (display_.OffsetType != 'x') {
    display_.OffsetType = 'x';
    settings_.WriteString("Offset Type", "x");
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::ZeroBased1Click() {
  if (display_.OffsetBase != 0) {
    display_.OffsetBase = 0;
    display_.OffsetLabel = OffsetLabelFromMenu(0);
    settings_.WriteInteger("Offset Base", 0);
    DisplayBuffer();
  }
  CheckItems();
}

void TfrmMain::OneBased1Click() {
  if (display_.OffsetBase != 1) {
    display_.OffsetBase = 1;
    display_.OffsetLabel = OffsetLabelFromMenu(1);
    settings_.WriteInteger("Offset Base", 1);
    DisplayBuffer();
  }
  CheckItems();
}

std::optional<std::int32_t> TfrmMain::AskNumber(const QString& caption, const QString& prompt,
                                                std::int32_t initial, const QString& invalidText) {
  const auto text = plat::user().input_text(this, caption, prompt, QString::number(initial));
  if (!text) return std::nullopt;
  const auto number = TryStrToInt(QStringToAnsi(*text));
  if (!number) Warning(invalidText);
  return number;
}

void TfrmMain::SetDataWidth(int index, std::int32_t width) {
  dataWidthItem_ = index;
  display_.DataWidth = width;
  settings_.WriteInteger("Data Width", width);
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::DataWidthOtherClick() {
  const auto n =
      AskNumber(QStringLiteral("New Data Width"), QStringLiteral("Enter the new data width :"),
                display_.DataWidth, QStringLiteral("Invalid Data Width"));
  if (!n) {
    CheckItems();
    return;
  }
  SetDataWidth(4, std::clamp(*n, 8, 512));
}

void TfrmMain::SetHexGap(int index, std::int32_t gap) {
  hexGapItem_ = index;
  display_.HexGapFreq = gap;
  settings_.WriteInteger("HEX Gap Freq", gap);
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::HexGapOtherClick() {
  const auto n = AskNumber(QStringLiteral("New Hex Gap Frequency"),
                           QStringLiteral("Enter the hex gap frequency :"), display_.HexGapFreq,
                           QStringLiteral("Invalid hex gap frequency"));
  if (!n) {
    CheckItems();
    return;
  }
  SetHexGap(3, std::clamp(*n, 1, 512));
}

void TfrmMain::SetFontSize(int index, std::int32_t size) {
  fontSizeItem_ = index;
  display_.FontSize = size;
  settings_.WriteInteger("Font Size", size);
  client->setFont(WindowFont(size));
  CheckItems();
  DisplayBuffer();
}

void TfrmMain::FontSizeOtherClick() {
  const auto n = AskNumber(QStringLiteral("New Font Size"), QStringLiteral("Enter the font size :"),
                           display_.FontSize, QStringLiteral("Invalid font size"));
  if (!n) {
    CheckItems();
    return;
  }
  SetFontSize(4, std::clamp(*n, 1, 18));
}

void TfrmMain::ChooseColorClick(int index) {
  std::uint32_t* colors[5] = {&display_.BackColor, &display_.HeadingColor, &display_.OffsetColor,
                              &display_.HexColor, &display_.CharColor};
  const char* names[5] = {"Back Color", "Heading Color", "Offset Color", "Hex Color", "Char Color"};
  const auto chosen = plat::user().choose_color(this, ColorFromNumber(*colors[index]));
  if (!chosen) return;
  *colors[index] = NumberFromColor(*chosen);
  settings_.WriteColor(names[index], *colors[index]);
  DisplayBuffer();
}

void TfrmMain::AutoOpen1Click() {
  AutoOpen = !AutoOpen;
  AutoOpen1->setChecked(AutoOpen);
  settings_.WriteInteger("Auto Open", AutoOpen ? 1 : 0);
}

void TfrmMain::AutoClear1Click() {
  AutoClear = !AutoClear;
  AutoClear1->setChecked(AutoClear);
  settings_.WriteInteger("Auto Clear", AutoClear ? 1 : 0);
}

}  // namespace tabrix
