#pragma once
// The settings of the program under HKEY_CURRENT_USER\Software\Orvane\Tabrix: every value
// with its kind and default, read all at once at start and written one by one as they
// change.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plat/registry.h"
#include "tabrix/core/history.h"

namespace tabrix {

inline constexpr std::string_view kSettingsKeyPath = "Software\\Orvane\\Tabrix";

struct TabrixSettings {
  std::int32_t LRECL = 1024;
  std::string CharacterSet = "ASCII";
  std::string OffsetType = "x";
  std::int32_t OffsetBase = 1;
  std::int32_t Top = 50;
  std::int32_t Left = 50;
  std::int32_t Width = 550;
  std::int32_t Height = 350;
  std::int32_t RTOffset = 0;
  std::int32_t RTLength = 1;
  std::int32_t FPOffset = 0;
  std::int32_t FPLength = 1;
  std::int32_t FLDOffset = 0;
  std::int32_t FLDLength = 1;
  std::int32_t State = 0;  // 0 normal, 1 minimised, 2 maximised
  History history;
  std::int32_t DataWidth = 32;
  std::int32_t HexGapFreq = 4;
  std::uint32_t HeadingColor = 32768;
  std::uint32_t OffsetColor = 16711680;
  std::uint32_t HexColor = 0;
  std::uint32_t CharColor = 255;
  std::uint32_t BackColor = 16777215;
  std::int32_t AutoOpen = 0;
  std::int32_t AutoClear = 0;
  std::int32_t FontSize = 8;
  // Optional: a store written before it existed reads as 037.
  std::int32_t EbcdicCodePage = 37;
};

// What reading the settings at start found.
struct SettingsReading {
  TabrixSettings settings;
  bool defaultsWritten = false;  // the key or a value was missing or of the wrong kind
  bool corrected = false;        // values outside what the program can use were replaced
};

class SettingsStore {
 public:
  // Opens the key (root CurrentUser unless told otherwise).
  explicit SettingsStore(plat::RegistryRoot root = plat::RegistryRoot::CurrentUser);

  // Creates the key when needed and writes every value with its default, in order.
  bool WriteDefaultSettings();

  // Reads every value. A missing key, or a missing or mistyped value, writes the whole
  // default set, which is then what is in effect. A string that is missing reads as
  // empty. Values the program cannot use (a record length outside 1 to 32768, a character
  // set or offset type that is none of its values, a width, gap or font size outside its
  // range, a base other than 0 and 1) are replaced by their defaults or clamped into
  // range and stored back, so that menus and dump agree.
  SettingsReading ReadSettings();

  bool WriteInteger(std::string_view name, std::int32_t value);
  bool WriteColor(std::string_view name, std::uint32_t value);
  bool WriteString(std::string_view name, std::string_view value);
  bool WriteHistory(const History& history, int count = 4);

 private:
  std::optional<plat::RegistryKey> Key(bool create);

  plat::RegistryRoot root_;
};

// "History1" to "History4".
std::string HistoryValueName(int index);

}  // namespace tabrix
