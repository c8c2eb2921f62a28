#include "tabrix/core/ebcdic_table.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <unicode/ucnv.h>

#include "plat/code_page.h"

namespace tabrix {
namespace {

struct Wanted {
  std::int32_t number;
  const char* name;
};

constexpr Wanted kWanted[] = {
    {37, "037 USA, Canada"},
    {273, "273 Germany, Austria"},
    {277, "277 Denmark, Norway"},
    {278, "278 Finland, Sweden"},
    {280, "280 Italy"},
    {284, "284 Spain, Latin America"},
    {285, "285 United Kingdom"},
    {297, "297 France"},
    {500, "500 International"},
    {871, "871 Iceland"},
    {875, "875 Greece"},
    {1047, "1047 Latin 1 (open systems)"},
    {1140, "1140 USA, Canada (euro)"},
    {1141, "1141 Germany, Austria (euro)"},
    {1142, "1142 Denmark, Norway (euro)"},
    {1143, "1143 Finland, Sweden (euro)"},
    {1144, "1144 Italy (euro)"},
    {1145, "1145 Spain, Latin America (euro)"},
    {1146, "1146 United Kingdom (euro)"},
    {1147, "1147 France (euro)"},
    {1148, "1148 International (euro)"},
    {1149, "1149 Iceland (euro)"},
};

// The positions of the basic repertoire, which show their character in every code page.
bool BasicPosition(unsigned b) {
  auto in = [b](unsigned low, unsigned high) { return b >= low && b <= high; };
  return b == 0x40 || in(0x4A, 0x50) || in(0x5A, 0x61) || in(0x6A, 0x6F) || in(0x79, 0x7F) ||
         in(0x81, 0x89) || in(0x91, 0x99) || in(0xA1, 0xA9) || b == 0xAD || b == 0xBA ||
         b == 0xBB || in(0xC0, 0xC9) || in(0xD0, 0xD9) || b == 0xE0 || in(0xE2, 0xE9) ||
         in(0xF0, 0xF9);
}

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// Each byte's character in code page `number`, or nothing when ICU has no converter.
std::optional<std::array<char32_t, 256>> Characters(std::int32_t number) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = "ibm-" + std::to_string(number);
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status) || !converter) return std::nullopt;
  std::array<char32_t, 256> characters{};
  for (unsigned b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    UChar out[4] = {};
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter.get(), out, 4, &byte, 1, &status);
    // Every code page here is single-byte and within the Basic Multilingual Plane.
    characters[b] = U_SUCCESS(status) && n == 1 ? out[0] : 0xFFFD;
  }
  return characters;
}

// The character a byte of character `c` shows: "." for a control, the no-break space, or a
// byte without a character.
char32_t Shown(char32_t c) {
  if (c == 0x00A6) c = U'|';
  if (c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xFFFD) return U'.';
  return c;
}

char InCodePage(char32_t c) {
  const std::optional<unsigned char> byte = plat::unicode_to_code_page(c);
  return byte ? static_cast<char>(*byte) : '.';
}

struct Tables {
  std::vector<EbcdicCodePage> pages;
  std::vector<EbcdicTable> tables;           // one per page
  std::vector<EbcdicCharacters> characters;  // one per page
};

Tables Build() {
  Tables t;
  const std::optional<std::array<char32_t, 256>> base = Characters(kDefaultEbcdicCodePage);
  for (const Wanted& w : kWanted) {
    const auto characters = Characters(w.number);
    if (!characters || !base) continue;
    EbcdicTable table;
    EbcdicCharacters shown;
    for (unsigned b = 0; b < 256; ++b) {
      const char32_t c = (*characters)[b];
      shown[b] = BasicPosition(b) || c != (*base)[b] ? Shown(c) : U'.';
      table[b] = InCodePage(shown[b]);
    }
    t.pages.push_back({w.number, w.name});
    t.tables.push_back(table);
    t.characters.push_back(shown);
  }
  return t;
}

const Tables& TheTables() {
  static const Tables tables = Build();
  return tables;
}

}  // namespace

const std::vector<EbcdicCodePage>& EbcdicCodePages() {
  return TheTables().pages;
}

bool EbcdicCodePageOffered(std::int32_t number) {
  const auto& pages = TheTables().pages;
  return std::any_of(pages.begin(), pages.end(),
                     [number](const EbcdicCodePage& p) { return p.number == number; });
}

namespace {

// The index of code page `number` in the tables, of 037 for one that is not offered, or
// nothing when ICU has no 037 either.
std::optional<std::size_t> PageIndex(std::int32_t number) {
  const Tables& t = TheTables();
  for (std::size_t i = 0; i < t.pages.size(); ++i)
    if (t.pages[i].number == number) return i;
  for (std::size_t i = 0; i < t.pages.size(); ++i)
    if (t.pages[i].number == kDefaultEbcdicCodePage) return i;
  return std::nullopt;
}

}  // namespace

const EbcdicTable& EbcdicTableFor(std::int32_t number) {
  // Without ICU's 037 there is no table at all: every byte shows as ".".
  static const EbcdicTable none = [] {
    EbcdicTable table;
    table.fill('.');
    return table;
  }();
  const std::optional<std::size_t> i = PageIndex(number);
  return i ? TheTables().tables[*i] : none;
}

const EbcdicCharacters& EbcdicCharactersFor(std::int32_t number) {
  static const EbcdicCharacters none = [] {
    EbcdicCharacters table;
    table.fill(U'.');
    return table;
  }();
  const std::optional<std::size_t> i = PageIndex(number);
  return i ? TheTables().characters[*i] : none;
}

}  // namespace tabrix
