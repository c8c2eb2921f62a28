#pragma once
// The viewer's settings in force and the history of opened files: read from the settings
// store once at start, each change written back to it at once. The menus that show and
// change them belong to the main window; this class holds the values and stores them.

#include <cstdint>
#include <optional>
#include <string>

#include <QRect>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/history.h"
#include "tabrix/core/settings.h"

namespace tabrix {

// The colours of Options > System Colors, in the menu's order.
enum class DumpColor : std::uint8_t { Background, Heading, Offsets, HexData, CharData };

class ViewerSettings {
 public:
  // Reads every stored value. The display options, Auto Open, Auto Clear and the history
  // are in force from now on; the values that belong to others (the record length, the
  // window's rectangle and state, the record-type and plot fields) are in the result.
  TabrixSettings Read();

  const DisplaySettings& Display() const { return display_; }
  const History& HistoryEntries() const { return history_; }
  bool AutoOpen() const { return autoOpen_; }
  bool AutoClear() const { return autoClear_; }
  // The store itself, for the dialogs that keep values of their own in it.
  SettingsStore& Store() { return store_; }

  // Each of these stores the new value. Those that return a bool change and store
  // nothing, and return false, when the value is already in force.
  bool SetCharacterSet(CharacterSet set);
  bool SetEbcdicCodePage(std::int32_t number);
  bool SetOffsetType(char type);  // 'd' or 'x'
  bool SetOffsetBase(std::int32_t base);
  void SetDataWidth(std::int32_t width);
  void SetHexGap(std::int32_t gap);
  void SetFontSize(std::int32_t size);
  std::uint32_t Color(DumpColor which) const;
  void SetColor(DumpColor which, std::uint32_t color);
  void SetAutoOpen(bool on);
  void SetAutoClear(bool on);
  void StoreRecordLength(std::int32_t lrecl);

  // A file was opened: it enters the history (unless it is already there), stored.
  void FileOpened(const std::string& name);
  // History entry `index` was chosen and opened: it moves to the top, stored.
  void HistoryEntryOpened(int index);

  // The stored rectangle fitted onto the primary screen, which must hold a window of at
  // least 200 x 150; a rectangle that had to change is stored as it was fitted.
  QRect WindowRectOnScreen(const TabrixSettings& stored);
  // The window's normal rectangle, and its state (0 normal, 1 minimised, 2 maximised)
  // when given, in one change of the store.
  void StoreWindowRect(const QRect& rect, std::optional<std::int32_t> state);

 private:
  SettingsStore store_;
  DisplaySettings display_;
  History history_;
  bool autoOpen_ = false;
  bool autoClear_ = false;
};

}  // namespace tabrix
