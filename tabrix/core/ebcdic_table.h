#pragma once
// The EBCDIC display tables: for each byte the character shown for it, "." for a byte
// without one. One table per code page offered, built at start from ICU's converters.
//
// Which bytes show a character: those of the basic EBCDIC repertoire (space, the letters,
// digits and the punctuation that code page 037 places at 0x4A to 0x7F, 0xA1, 0xAD, 0xBA,
// 0xBB, 0xC0, 0xD0 and 0xE0), and every byte where the chosen code page has another
// character than 037 (the national letters of 273, the euro sign of 1140 to 1149, the Greek
// letters of 875). The accented letters and signs that every code page shares with 037
// show as ".", as they do in 037. A broken bar shows as "|", so that 037's 0x4F and 0x6A
// both read as the pipe.
//
// Each code page has two tables: the characters as Unicode, which the character pane, the
// printed dump, the reports and the extract show, and as Windows-1252, the dump rows' byte
// text. The two agree wherever Windows-1252 has the character; where it has not (the
// Greek letters of 875), the Windows-1252 table shows ".".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tabrix {

using EbcdicTable = std::array<char, 256>;
using EbcdicCharacters = std::array<char32_t, 256>;

inline constexpr std::int32_t kDefaultEbcdicCodePage = 37;

struct EbcdicCodePage {
  std::int32_t number;  // 37, 273, ...
  std::string name;     // "037 USA, Canada"
};

// The code pages offered, in menu order: those of the list that ICU has a converter for.
const std::vector<EbcdicCodePage>& EbcdicCodePages();
bool EbcdicCodePageOffered(std::int32_t number);

// The Windows-1252 table of code page `number`; 037's for a code page that is not offered.
const EbcdicTable& EbcdicTableFor(std::int32_t number);
// The same code page's Unicode table.
const EbcdicCharacters& EbcdicCharactersFor(std::int32_t number);

}  // namespace tabrix
