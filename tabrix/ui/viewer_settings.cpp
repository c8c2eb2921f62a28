#include "tabrix/ui/viewer_settings.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QSize>

#include "plat/registry.h"
#include "plat/screen_fit.h"

namespace tabrix {
namespace {

struct ColorValue {
  std::uint32_t DisplaySettings::*field;
  const char* name;
};

// Indexed by DumpColor.
constexpr ColorValue kColors[] = {{&DisplaySettings::BackColor, "Back Color"},
                                  {&DisplaySettings::HeadingColor, "Heading Color"},
                                  {&DisplaySettings::OffsetColor, "Offset Color"},
                                  {&DisplaySettings::HexColor, "Hex Color"},
                                  {&DisplaySettings::CharColor, "Char Color"}};

}  // namespace

TabrixSettings ViewerSettings::Read() {
  const SettingsReading reading = store_.ReadSettings();
  const TabrixSettings& s = reading.settings;
  display_.DataWidth = s.DataWidth;
  display_.HexGapFreq = s.HexGapFreq;
  display_.FontSize = s.FontSize;
  display_.characterSet = {
      s.CharacterSet == "EBCDIC" ? CharacterSet::Kind::Ebcdic : CharacterSet::Kind::Ascii,
      s.EbcdicCodePage};
  autoOpen_ = s.AutoOpen != 0;
  autoClear_ = s.AutoClear != 0;
  display_.OffsetType = s.OffsetType == "d" ? 'd' : 'x';
  display_.OffsetBase = s.OffsetBase;
  display_.OffsetLabel = OffsetLabelAtStart(s.OffsetBase);
  history_ = s.history;
  display_.HeadingColor = s.HeadingColor;
  display_.OffsetColor = s.OffsetColor;
  display_.HexColor = s.HexColor;
  display_.CharColor = s.CharColor;
  display_.BackColor = s.BackColor;
  return s;
}

bool ViewerSettings::SetCharacterSet(CharacterSet set) {
  if (display_.characterSet == set) return false;
  display_.characterSet = set;
  store_.WriteString("Character Set", CharacterSetName(set));
  return true;
}

bool ViewerSettings::SetEbcdicCodePage(std::int32_t number) {
  if (display_.characterSet.ebcdicCodePage == number) return false;
  display_.characterSet.ebcdicCodePage = number;
  store_.WriteInteger("EBCDIC Code Page", number);
  return true;
}

bool ViewerSettings::SetOffsetType(char type) {
  if (display_.OffsetType == type) return false;
  display_.OffsetType = type;
  store_.WriteString("Offset Type", std::string(1, type));
  return true;
}

bool ViewerSettings::SetOffsetBase(std::int32_t base) {
  if (display_.OffsetBase == base) return false;
  display_.OffsetBase = base;
  display_.OffsetLabel = OffsetLabelFromMenu(base);
  store_.WriteInteger("Offset Base", base);
  return true;
}

void ViewerSettings::SetDataWidth(std::int32_t width) {
  display_.DataWidth = width;
  store_.WriteInteger("Data Width", width);
}

void ViewerSettings::SetHexGap(std::int32_t gap) {
  display_.HexGapFreq = gap;
  store_.WriteInteger("HEX Gap Freq", gap);
}

void ViewerSettings::SetFontSize(std::int32_t size) {
  display_.FontSize = size;
  store_.WriteInteger("Font Size", size);
}

std::uint32_t ViewerSettings::Color(DumpColor which) const {
  return display_.*kColors[static_cast<std::size_t>(which)].field;
}

void ViewerSettings::SetColor(DumpColor which, std::uint32_t color) {
  const ColorValue& value = kColors[static_cast<std::size_t>(which)];
  display_.*value.field = color;
  store_.WriteColor(value.name, color);
}

void ViewerSettings::SetAutoOpen(bool on) {
  autoOpen_ = on;
  store_.WriteInteger("Auto Open", on ? 1 : 0);
}

void ViewerSettings::SetAutoClear(bool on) {
  autoClear_ = on;
  store_.WriteInteger("Auto Clear", on ? 1 : 0);
}

void ViewerSettings::StoreRecordLength(std::int32_t lrecl) {
  store_.WriteInteger("LRECL", lrecl);
}

void ViewerSettings::FileOpened(const std::string& name) {
  RecordOpenedFile(history_, name);
  store_.WriteHistory(history_);
}

void ViewerSettings::HistoryEntryOpened(int index) {
  const int changed = MoveChosenEntryToTop(history_, index);
  store_.WriteHistory(history_, changed);
}

QRect ViewerSettings::WindowRectOnScreen(const TabrixSettings& s) {
  // A stored rectangle the screen cannot hold (a size of 0x7fffffff, a left of 100000)
  // is fitted onto it, and what was applied is stored in its place.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect fitted =
      plat::fit_to_available(s.Left, s.Top, s.Width, s.Height, QSize(200, 150),
                             screen != nullptr ? screen->availableGeometry() : QRect());
  // Compared field by field: a stored size near 2^31 cannot even be held in a QRect.
  if (fitted.left() != s.Left || fitted.top() != s.Top || fitted.width() != s.Width ||
      fitted.height() != s.Height) {
    StoreWindowRect(fitted, std::nullopt);
  }
  return fitted;
}

void ViewerSettings::StoreWindowRect(const QRect& rect, std::optional<std::int32_t> state) {
  auto dword = [](const char* name, std::int32_t value) {
    return plat::RegistryValueEntry{
        name, plat::RegistryValue::from_dword(static_cast<std::uint32_t>(value))};
  };
  std::vector<plat::RegistryValueEntry> values = {
      dword("Top", rect.top()), dword("Left", rect.left()), dword("Width", rect.width()),
      dword("Height", rect.height())};
  if (state) values.push_back(dword("State", *state));
  // One change for all of them: each change of the store syncs the file and its folder,
  // and five of them in a row kept the program from ending on a slow disk.
  std::error_code error;
  if (auto key =
          plat::RegistryKey::create(plat::RegistryRoot::CurrentUser, kSettingsKeyPath, error))
    key->set_many(values, error);
}

}  // namespace tabrix
