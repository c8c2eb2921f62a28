#include "tabrix/core/settings.h"

#include <algorithm>
#include <vector>

#include "tabrix/core/ebcdic_table.h"

namespace tabrix {
namespace {

using plat::RegistryValue;
using plat::RegistryValueEntry;

std::vector<RegistryValueEntry> DefaultValues() {
  const TabrixSettings d;
  auto dword = [](std::string name, std::uint32_t v) {
    return RegistryValueEntry{std::move(name), RegistryValue::from_dword(v)};
  };
  auto text = [](std::string name, const std::string& v) {
    return RegistryValueEntry{std::move(name), RegistryValue::from_string(v)};
  };
  return {
      dword("LRECL", static_cast<std::uint32_t>(d.LRECL)),
      text("Character Set", d.CharacterSet),
      text("Offset Type", d.OffsetType),
      dword("Offset Base", static_cast<std::uint32_t>(d.OffsetBase)),
      dword("Top", static_cast<std::uint32_t>(d.Top)),
      dword("Left", static_cast<std::uint32_t>(d.Left)),
      dword("Width", static_cast<std::uint32_t>(d.Width)),
      dword("Height", static_cast<std::uint32_t>(d.Height)),
      dword("RTOffset", static_cast<std::uint32_t>(d.RTOffset)),
      dword("RTLength", static_cast<std::uint32_t>(d.RTLength)),
      dword("FPOffset", static_cast<std::uint32_t>(d.FPOffset)),
      dword("FPLength", static_cast<std::uint32_t>(d.FPLength)),
      dword("FLDOffset", static_cast<std::uint32_t>(d.FLDOffset)),
      dword("FLDLength", static_cast<std::uint32_t>(d.FLDLength)),
      dword("State", static_cast<std::uint32_t>(d.State)),
      text("History1", ""),
      text("History2", ""),
      text("History3", ""),
      text("History4", ""),
      dword("Data Width", static_cast<std::uint32_t>(d.DataWidth)),
      dword("HEX Gap Freq", static_cast<std::uint32_t>(d.HexGapFreq)),
      dword("Heading Color", d.HeadingColor),
      dword("Offset Color", d.OffsetColor),
      dword("Hex Color", d.HexColor),
      dword("Char Color", d.CharColor),
      dword("Back Color", d.BackColor),
      dword("Auto Open", static_cast<std::uint32_t>(d.AutoOpen)),
      dword("Auto Clear", static_cast<std::uint32_t>(d.AutoClear)),
      dword("Font Size", static_cast<std::uint32_t>(d.FontSize)),
      dword("EBCDIC Code Page", static_cast<std::uint32_t>(d.EbcdicCodePage)),
  };
}

// Reads our stored values: an integer that is missing or not an integer fails the reading
// (the defaults are then written); a string that is missing is empty, one of another kind
// fails.
class ValueReader {
 public:
  explicit ValueReader(const plat::RegistryKey& key) : key_(key) {}
  bool ok() const { return ok_; }

  void Integer(std::string_view name, std::int32_t& out) {
    const std::optional<std::uint32_t> value = key_.get_dword(name);
    if (!value) {
      ok_ = false;
      return;
    }
    out = static_cast<std::int32_t>(*value);
  }
  void Color(std::string_view name, std::uint32_t& out) {
    const std::optional<std::uint32_t> value = key_.get_dword(name);
    if (!value) {
      ok_ = false;
      return;
    }
    out = *value;
  }
  void String(std::string_view name, std::string& out) {
    if (std::optional<std::string> value = key_.get_string(name)) {
      out = std::move(*value);
      return;
    }
    // Missing reads as empty; present with another kind is a failed read.
    if (key_.get(name)) {
      ok_ = false;
      return;
    }
    out.clear();
  }

 private:
  const plat::RegistryKey& key_;
  bool ok_ = true;
};

}  // namespace

std::string HistoryValueName(int index) {
  return "History" + std::to_string(index + 1);
}

SettingsStore::SettingsStore(plat::RegistryRoot root) : root_(root) {}

std::optional<plat::RegistryKey> SettingsStore::Key(bool create) {
  if (!create) return plat::RegistryKey::open(root_, kSettingsKeyPath);
  std::error_code error;
  return plat::RegistryKey::create(root_, kSettingsKeyPath, error);
}

bool SettingsStore::WriteDefaultSettings() {
  auto key = Key(true);
  if (!key) return false;
  std::error_code error;
  return key->set_many(DefaultValues(), error);
}

SettingsReading SettingsStore::ReadSettings() {
  SettingsReading reading;
  auto key = Key(false);
  if (!key) {
    WriteDefaultSettings();
    reading.defaultsWritten = true;
    return reading;
  }
  TabrixSettings s;
  ValueReader r(*key);
  r.Integer("LRECL", s.LRECL);
  r.Integer("Data Width", s.DataWidth);
  r.Integer("HEX Gap Freq", s.HexGapFreq);
  r.Integer("Font Size", s.FontSize);
  r.String("Character Set", s.CharacterSet);
  r.Integer("Auto Open", s.AutoOpen);
  r.Integer("Auto Clear", s.AutoClear);
  r.String("Offset Type", s.OffsetType);
  r.Integer("Offset Base", s.OffsetBase);
  r.Integer("Top", s.Top);
  r.Integer("Left", s.Left);
  r.Integer("Width", s.Width);
  r.Integer("Height", s.Height);
  r.Integer("RTOffset", s.RTOffset);
  r.Integer("RTLength", s.RTLength);
  r.Integer("FPOffset", s.FPOffset);
  r.Integer("FPLength", s.FPLength);
  r.Integer("State", s.State);
  for (int i = 0; i < 4; ++i) r.String(HistoryValueName(i), s.history[static_cast<std::size_t>(i)]);
  r.Color("Heading Color", s.HeadingColor);
  r.Color("Offset Color", s.OffsetColor);
  r.Color("Hex Color", s.HexColor);
  r.Color("Char Color", s.CharColor);
  r.Color("Back Color", s.BackColor);
  if (!r.ok()) {
    WriteDefaultSettings();
    reading.defaultsWritten = true;
    return reading;
  }

  // Values edited outside the program must not reach the record reads or the layout
  // arithmetic (a width or gap of 0 divides by zero).
  const TabrixSettings d;
  auto fixInteger = [&](std::string_view name, std::int32_t& value, std::int32_t low,
                        std::int32_t high, std::int32_t replacement) {
    if (value >= low && value <= high) return;
    value = replacement;
    WriteInteger(name, value);
    reading.corrected = true;
  };
  fixInteger("LRECL", s.LRECL, 1, 32768, d.LRECL);
  fixInteger("Data Width", s.DataWidth, 8, 512, std::clamp(s.DataWidth, 8, 512));
  fixInteger("HEX Gap Freq", s.HexGapFreq, 1, 512, std::clamp(s.HexGapFreq, 1, 512));
  fixInteger("Font Size", s.FontSize, 1, 18, std::clamp(s.FontSize, 1, 18));
  fixInteger("Offset Base", s.OffsetBase, 0, 1, 0);
  if (s.CharacterSet != "ASCII" && s.CharacterSet != "EBCDIC") {
    s.CharacterSet = d.CharacterSet;
    WriteString("Character Set", s.CharacterSet);
    reading.corrected = true;
  }
  // The code page came later than the other values: missing, it is 037 and nothing fails.
  if (const std::optional<std::uint32_t> page = key->get_dword("EBCDIC Code Page")) {
    s.EbcdicCodePage = static_cast<std::int32_t>(*page);
    if (!EbcdicCodePageOffered(s.EbcdicCodePage)) {
      s.EbcdicCodePage = d.EbcdicCodePage;
      WriteInteger("EBCDIC Code Page", s.EbcdicCodePage);
      reading.corrected = true;
    }
  }
  if (s.OffsetType != "x" && s.OffsetType != "d") {
    s.OffsetType = d.OffsetType;
    WriteString("Offset Type", s.OffsetType);
    reading.corrected = true;
  }
  reading.settings = s;
  return reading;
}

bool SettingsStore::WriteInteger(std::string_view name, std::int32_t value) {
  return WriteColor(name, static_cast<std::uint32_t>(value));
}

bool SettingsStore::WriteColor(std::string_view name, std::uint32_t value) {
  auto key = Key(true);
  std::error_code error;
  return key && key->set_dword(name, value, error);
}

bool SettingsStore::WriteString(std::string_view name, std::string_view value) {
  auto key = Key(true);
  std::error_code error;
  return key && key->set_string(name, value, error);
}

bool SettingsStore::WriteHistory(const History& history, int count) {
  auto key = Key(true);
  if (!key) return false;
  std::vector<RegistryValueEntry> entries;
  for (int i = 0; i < count && i < 4; ++i) {
    entries.push_back(
        {HistoryValueName(i), RegistryValue::from_string(history[static_cast<std::size_t>(i)])});
  }
  std::error_code error;
  return key->set_many(entries, error);
}

}  // namespace tabrix
