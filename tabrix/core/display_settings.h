#pragma once
// How the dump is shown: width, hex gap, font size, character set, offsets and colours.

#include <cstdint>
#include <string>

namespace tabrix {

// How bytes become characters: ASCII, or EBCDIC in one of the code pages offered
// (ebcdic_table.h). The code page chosen is kept while ASCII is shown.
struct CharacterSet {
  enum class Kind : std::uint8_t { Ascii, Ebcdic };
  Kind kind = Kind::Ascii;
  std::int32_t ebcdicCodePage = 37;

  bool IsEbcdic() const { return kind == Kind::Ebcdic; }
  static constexpr CharacterSet Ebcdic(std::int32_t codePage) { return {Kind::Ebcdic, codePage}; }
  static const CharacterSet ASCII;
  static const CharacterSet EBCDIC;  // code page 037

  friend bool operator==(const CharacterSet&, const CharacterSet&) = default;
};
inline constexpr CharacterSet CharacterSet::ASCII{CharacterSet::Kind::Ascii, 37};
inline constexpr CharacterSet CharacterSet::EBCDIC{CharacterSet::Kind::Ebcdic, 37};

// "ASCII" or "EBCDIC", the name stored and shown in the status bar.
const char* CharacterSetName(CharacterSet set);

// Colours are platform colour numbers: red in the low byte, then green, then blue.
struct DisplaySettings {
  std::int32_t DataWidth = 32;
  std::int32_t HexGapFreq = 4;
  std::int32_t FontSize = 8;
  CharacterSet characterSet = CharacterSet::ASCII;
  char OffsetType = 'x';  // 'x' hexadecimal, 'd' decimal
  std::int32_t OffsetBase = 1;
  // The word before offsets in the status bar and in reports (see OffsetLabelAtStart and
  // OffsetLabelFromMenu: the two spellings differ).
  std::string OffsetLabel = "Byte";
  std::uint32_t HeadingColor = 0x008000;
  std::uint32_t OffsetColor = 0xFF0000;
  std::uint32_t HexColor = 0x000000;
  std::uint32_t CharColor = 0x0000FF;
  std::uint32_t BackColor = 0xFFFFFF;
};

// The label as the start-up reading of "Offset Base" sets it: "Offset" or "Byte".
std::string OffsetLabelAtStart(std::int32_t base);
// The label as the offsets menu sets it: " Offset " or " Byte ".
std::string OffsetLabelFromMenu(std::int32_t base);

// An offset in the status bar: upper-case hexadecimal or decimal, no padding.
std::string FormatStatusOffset(std::int64_t offset, char offsetType);
// A row offset of the dump: at least 6 digits, zero-padded.
std::string FormatRowOffset(std::int64_t offset, char offsetType);

}  // namespace tabrix
