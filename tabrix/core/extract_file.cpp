#include "tabrix/core/extract_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "plat/code_page.h"
#include "tabrix/core/display_text.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"
#include "tabrix/core/output_file.h"

namespace tabrix {
namespace {

// AllowExtractVectorPath's setting.
std::atomic<bool> g_vectorPathAllowed{true};

constexpr std::size_t kFlushBytes = 1 << 20;

std::uint64_t LoadWord(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

void StoreWord(char* p, std::uint64_t w) {
  std::memcpy(p, &w, sizeof w);
}

// For each byte the UTF-8 of the character the character pane shows for it: up to three
// bytes (every such character lies in the Basic Multilingual Plane), written as one word.
struct CharTable {
  std::array<std::uint32_t, 256> utf8{};
  std::array<std::uint8_t, 256> length{};
  // The first byte of each: the character itself where it is ASCII, 0x80 or more (a lead
  // byte) where it takes two or three.
  std::array<char, 256> lead{};
};

CharTable MakeCharTable(CharacterSet set) {
  CharTable table;
  for (int b = 0; b < 256; ++b) {
    std::string bytes;
    AppendUtf8(bytes, DisplayCharacter(static_cast<std::uint8_t>(b), set));
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data(), std::min<std::size_t>(bytes.size(), 4));
    table.utf8[static_cast<std::size_t>(b)] = word;
    table.length[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(bytes.size());
    table.lead[static_cast<std::size_t>(b)] = bytes[0];
  }
  return table;
}

// The most bytes one field byte takes in UTF-8, and what a word write may reach past it.
constexpr std::size_t kUtf8Longest = 3;
constexpr std::size_t kWordSlack = 24;  // also for the writers of whole words below

// The field's bytes as the UTF-8 of their characters. Each byte's word is stored whole and
// the end moves on by its length: no branch on the length.
char* TranslateText(std::string_view bytes, const CharTable& chars, char* p) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    std::memcpy(p, &chars.utf8[b], 4);
    p += chars.length[b];
  }
  return p;
}

// Eight translated bytes as a word, the first lowest.
template <std::size_t count = 8>
std::uint64_t LeadWord(const unsigned char* in, const CharTable& chars, std::size_t n = count) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < (count == 8 ? 8 : n); ++k)
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(chars.lead[in[k]])) << (8 * k);
  return word;
}

#if defined(__x86_64__)
// Up to 64 bytes a step through the 256-byte table held in four registers.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool LeadBytesVbmi(const unsigned char* in,
                                                                          std::size_t n,
                                                                          const CharTable& chars,
                                                                          char* p) {
  const __m512i t0 = _mm512_loadu_si512(chars.lead.data());
  const __m512i t1 = _mm512_loadu_si512(chars.lead.data() + 64);
  const __m512i t2 = _mm512_loadu_si512(chars.lead.data() + 128);
  const __m512i t3 = _mm512_loadu_si512(chars.lead.data() + 192);
  __mmask64 wide = 0;
  for (std::size_t i = 0; i < n; i += 64) {
    const __mmask64 m = n - i >= 64 ? ~__mmask64{0} : (__mmask64{1} << (n - i)) - 1;
    const __m512i x = _mm512_maskz_loadu_epi8(m, in + i);
    // The low seven bits pick from the first or the last 128 bytes; the top bit, which.
    const __m512i low = _mm512_permutex2var_epi8(t0, x, t1);
    const __m512i high = _mm512_permutex2var_epi8(t2, x, t3);
    const __m512i r = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high);
    wide |= _mm512_movepi8_mask(r) & m;
    _mm512_mask_storeu_epi8(p + i, m, r);
  }
  return wide == 0;
}

bool HasVbmi() {
  static const bool yes = __builtin_cpu_supports("avx512f") != 0 &&
                          __builtin_cpu_supports("avx512bw") != 0 &&
                          __builtin_cpu_supports("avx512vbmi") != 0;
  return yes;
}
#endif

// The same for a field most of whose texts are ASCII: one byte out for each byte in,
// eight at a time stored as a word (up to 7 bytes past the text are written), or through
// byte permutes where the processor has them; where any character takes more, the field
// is written again the general way.
char* TranslateMostlyAscii(std::string_view bytes, const CharTable& chars, bool vbmi, char* p) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
#if defined(__x86_64__)
  if (vbmi) {
    if (LeadBytesVbmi(in, n, chars, p)) [[likely]]
      return p + n;
    return TranslateText(bytes, chars, p);
  }
#else
  (void)vbmi;
#endif
  std::uint64_t wide = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t word = LeadWord(in + i, chars);
    StoreWord(p + i, word);
    wide |= word;
  }
  if (i < n) {
    const std::uint64_t word = LeadWord<0>(in + i, chars, n - i);
    StoreWord(p + i, word);
    wide |= word;
  }
  if ((wide & 0x8080808080808080ULL) == 0) [[likely]]
    return p + n;
  return TranslateText(bytes, chars, p);
}

constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

constexpr std::array<std::uint64_t, 20> MakePowersOfTen() {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<std::uint64_t, 20> kPowersOfTen = MakePowersOfTen();

// How many decimal digits `v` has (1 for 0).
int DigitCount(std::uint64_t v) {
  const int bits = std::bit_width(v | 1U);
  const int guess = bits * 1233 >> 12;  // about bits * log10(2)
  return guess + (v >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

void WritePair(char* at, std::uint32_t pair) {
  std::memcpy(at, &kDigitPairs[static_cast<std::size_t>(pair) * 2], 2);
}

// `count` digits of `v` ending at `end`, zeros in front where `v` has fewer. Eight digits
// at a time split into independent pairs, so that the divisions do not wait for each other.
void WriteDigits(char* end, std::uint64_t v, int count) {
  for (; count >= 8; count -= 8) {
    const auto block = static_cast<std::uint32_t>(v % 100'000'000U);
    v /= 100'000'000U;
    const std::uint32_t high = block / 10'000U;
    const std::uint32_t low = block % 10'000U;
    end -= 8;
    WritePair(end, high / 100U);
    WritePair(end + 2, high % 100U);
    WritePair(end + 4, low / 100U);
    WritePair(end + 6, low % 100U);
  }
  auto rest = static_cast<std::uint32_t>(v);
  for (; count >= 2; count -= 2) {
    end -= 2;
    WritePair(end, rest % 100U);
    rest /= 100U;
  }
  if (count > 0) *--end = static_cast<char>('0' + rest % 10U);
}

// The digits of `magnitude` (below 2^59) with a decimal point `places` digits from the
// right, padded with zeros to `decimals` digits after it: what "%.*f" prints for the exact
// value (see DecodeNumericDigits for why the extended arithmetic gives the same). `places`
// is `decimals` or 0. Writes at most 40 characters at `p` (the room LineRoom keeps for a
// number; the text ends earlier) and returns the end.
char* WriteExact(char* p, std::uint64_t magnitude, bool negative, int places, int decimals) {
  *p = '-';
  p += negative && magnitude != 0 ? 1 : 0;
  // At least places + 1 digits, so that a fraction has its leading zeros and a "0" before
  // the point.
  const int integerDigits = std::max(DigitCount(magnitude), places + 1) - places;
  if (decimals == 0) {
    WriteDigits(p + integerDigits, magnitude, integerDigits);
    return p + integerDigits;
  }
  if (places == 0) {
    WriteDigits(p + integerDigits, magnitude, integerDigits);
    p += integerDigits;
    *p++ = '.';
    std::memset(p, '0', 9);  // room for any number of decimals; the end is what counts
    return p + decimals;
  }
  // Written from the right, the point in its place: reading back what was just written
  // would wait for those stores.
  char* const end = p + integerDigits + 1 + places;
  char* q = end;
  std::uint64_t v = magnitude;
  int fraction = places;
  for (; fraction >= 2; fraction -= 2) {
    q -= 2;
    WritePair(q, static_cast<std::uint32_t>(v % 100U));
    v /= 100U;
  }
  if (fraction > 0) {
    *--q = static_cast<char>('0' + v % 10U);
    v /= 10U;
  }
  *--q = '.';
  WriteDigits(q, v, integerDigits);
  return end;
}

// The digits of a short field as sixteen characters, right-aligned with zeros in front:
// characters 0 to 7 in `first`, 8 to 15 in `second`, each word's first character in its
// lowest byte. Kept in registers: built in memory and read back whole, they would wait
// for the smaller stores that made them.
struct DigitChars {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  int significant = 0;  // digits after the leading zeros
  bool negative = false;
};

constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
constexpr std::uint64_t kNibbles = 0x0F0F0F0F0F0F0F0FULL;
constexpr std::uint64_t kZones = 0xF0F0F0F0F0F0F0F0ULL;

// The number of `digits`: a minus where it is negative and not zero, its digits with at
// least `decimals` + 1 of them, and the point before the last `decimals`. What WriteExact
// prints for a valid field's digits. Writes up to 18 bytes at `p`, of which the text is
// the first; returns its end.
char* WriteDigitChars(char* p, const DigitChars& digits, int decimals) {
  *p = '-';
  p += digits.negative && digits.significant > 0 ? 1 : 0;
  const int total = std::max(digits.significant, decimals + 1);  // 1 to 16
  const int skip = 16 - total;                                   // zeros not shown
  std::uint64_t shownFirst = digits.first;
  std::uint64_t shownSecond = digits.second;
  if (skip >= 8) {
    shownFirst = digits.second >> (8 * (skip - 8));
  } else if (skip > 0) {
    shownFirst = digits.first >> (8 * skip) | digits.second << (64 - 8 * skip);
    shownSecond = digits.second >> (8 * skip);
  }
  StoreWord(p, shownFirst);
  StoreWord(p + 8, shownSecond);
  if (decimals == 0) return p + total;
  // The point, then the last `decimals` characters again over what followed it.
  const int point = total - decimals;
  p[point] = '.';
  StoreWord(p + point + 1, decimals == 9 ? digits.second << 8U | digits.first >> 56U
                                         : digits.second >> (8 * (8 - decimals)));
  p[point + 9] = static_cast<char>(digits.second >> 56U);  // the ninth, or past the end
  return p + point + 1 + decimals;
}

// Byte k of the result holds nibble k of `v`.
std::uint64_t SpreadNibbles(std::uint32_t v) {
  std::uint64_t t = v;
  t = (t | t << 16U) & 0x0000FFFF0000FFFFULL;
  t = (t | t << 8U) & 0x00FF00FF00FF00FFULL;
  return (t | t << 4U) & kNibbles;
}

// A packed field of 1 to 8 bytes read as a word (the bytes after it are readable); false
// where a nibble is no digit or the sign none of C, D and F, for the general way to write.
bool PackedDigits(const char* field, std::size_t n, DigitChars& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  // The field's bytes as a big-endian number: the sign is the lowest nibble, and the digits
  // (2n - 1 of them) above it are the digits in their order, zeros in front.
  const std::uint64_t word = __builtin_bswap64(LoadWord(field)) >> (64 - 8 * n);
  const unsigned sign = word & 0x0FU;
  const std::uint64_t digits = word >> 4U;
  // A nibble above 9 has bit 3 and bit 2 or 1 set.
  if ((digits & (digits << 1U | digits << 2U) & 0x8888888888888888ULL) != 0) return false;
  if ((0xB000U >> sign & 1U) == 0) return false;
  out.negative = sign == 0xD;
  out.significant = digits == 0 ? 0 : (67 - std::countl_zero(digits)) / 4;
  // The first eight characters from the high half.
  out.first = __builtin_bswap64(SpreadNibbles(static_cast<std::uint32_t>(digits >> 32U))) | kZeros;
  out.second = __builtin_bswap64(SpreadNibbles(static_cast<std::uint32_t>(digits))) | kZeros;
  return true;
}

// Where a zoned field of 1 to 16 bytes stands in the two words read from its start.
struct ZonedShape {
  explicit ZonedShape(std::size_t length) : n(length) {
    keep[0] = n >= 8 ? ~0ULL : (std::uint64_t{1} << (8 * n)) - 1;
    keep[1] = n <= 8 ? 0 : n == 16 ? ~0ULL : (std::uint64_t{1} << (8 * (n - 8))) - 1;
    lastWord = (n - 1) / 8;
    lastZone = std::uint64_t{0xF0} << (8 * ((n - 1) % 8));
  }
  std::size_t n;
  std::uint64_t keep[2]{};  // the field's bytes in each word
  std::size_t lastWord = 0;
  std::uint64_t lastZone = 0;  // the last byte's zone bits in its word
};

// A zoned field read as two words (the bytes after it are readable); false where a byte
// before the last is not F0 to F9, or the last has no digit or a zone other than C, D, F.
bool ZonedDigits(const char* field, const ZonedShape& shape, DigitChars& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const std::size_t n = shape.n;
  const unsigned zone = static_cast<unsigned char>(field[n - 1]) >> 4U;
  if ((0xB000U >> zone & 1U) == 0) return false;
  out.negative = zone == 0xD;
  // The bytes past the field become F0 (a zero digit after the digits, which passes), and
  // the last byte's zone, tested above, becomes F.
  std::uint64_t w[2] = {(LoadWord(field) & shape.keep[0]) | (kZones & ~shape.keep[0]),
                        (LoadWord(field + 8) & shape.keep[1]) | (kZones & ~shape.keep[1])};
  w[shape.lastWord] |= shape.lastZone;
  const std::uint64_t d0 = w[0] & kNibbles;
  const std::uint64_t d1 = w[1] & kNibbles;
  if (((w[0] & w[1]) & kZones) != kZones) return false;
  if (((d0 & (d0 << 1U | d0 << 2U)) | (d1 & (d1 << 1U | d1 << 2U))) & 0x0808080808080808ULL)
    return false;
  // The zero digits after the field do not change where the first other digit is.
  const int leading = d0 != 0   ? std::countr_zero(d0) / 8
                      : d1 != 0 ? 8 + std::countr_zero(d1) / 8
                                : static_cast<int>(n);
  out.significant = static_cast<int>(n) - leading;
  // Right-aligned: the field's digits end character 15.
  if (n <= 8) {
    out.first = kZeros;
    out.second = (d0 << (8 * (8 - n))) | kZeros;
  } else if (n < 16) {
    out.first = (d0 << (8 * (16 - n))) | kZeros;
    out.second = (d0 >> (8 * (n - 8)) | d1 << (8 * (16 - n))) | kZeros;
  } else {
    out.first = d0 | kZeros;
    out.second = d1 | kZeros;
  }
  return true;
}

// The most one record's line can take without a number past the exact digits: each item
// its comma and its quoted text or up to 40 characters of number.
std::size_t LineRoom(const ExtractFieldList& list) {
  std::size_t room = 0;
  for (const ExtractField& field : list.entries()) {
    const auto text = static_cast<std::size_t>(std::clamp(field.length, 0, kRecordBufferSize));
    room += 1 + (field.fieldType == 'N' ? 40 : text * kUtf8Longest + 2);
  }
  return room + kWordSlack;
}

// Where the lines go: a string for a single line, the file's block for the extract. Room(n)
// gives space for n characters at the end; Advance(p) keeps what was written up to p.
class StringSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  char* Room(std::size_t n) {
    used_ = out_.size();
    out_.resize(used_ + n);
    return out_.data() + used_;
  }
  void Advance(const char* end) { out_.resize(static_cast<std::size_t>(end - out_.data())); }

 private:
  std::string& out_;
  std::size_t used_ = 0;
};

// A block handed to the file's writer whenever it holds a megabyte: each hand-over wakes
// the writer, which costs more than smaller blocks would save in the cache. No character
// is filled in twice, as growing a string would.
class FileSink {
 public:
  explicit FileSink(OutputFile& file) : file_(file), data_(2 * kFlushBytes) {}
  char* Room(std::size_t n) {
    if (used_ + n > data_.size()) Flush();
    if (n > data_.size()) data_.resize(n);
    return data_.data() + used_;
  }
  void Advance(const char* end) {
    used_ = static_cast<std::size_t>(end - data_.data());
    if (used_ >= kFlushBytes) Flush();
  }
  // Hands the block to the file's writer and goes on in another.
  void Flush() {
    file_.WriteBlock(data_, used_);
    used_ = 0;
    if (data_.size() < 2 * kFlushBytes) data_.resize(2 * kFlushBytes);
  }

 private:
  OutputFile& file_;
  std::vector<char> data_;
  std::size_t used_ = 0;
};

// One numeric field the general way: its digits where they are exact, else its value.
template <typename Sink>
char* AppendNumber(Sink& sink, char* p, std::string_view bytes, const ExtractField& field,
                   std::size_t room) {
  const int decimals = std::clamp(field.decimalPlaces, 0, 9);
  if (ShortFieldDigits digits; DecodeShortField(bytes, field.numericType, digits))
    return WriteExact(p, digits.magnitude, digits.negative, digits.valid ? decimals : 0, decimals);
  const NumericFieldDigits d = DecodeNumericDigits(bytes, field.numericType, decimals, false);
  if (d.exact) return WriteExact(p, d.magnitude, d.negative, d.places, decimals);
  // A number past the exact digits can be thousands of characters long.
  const std::string text = FormatFixed(d.number.value, decimals);
  sink.Advance(p);
  p = sink.Room(text.size() + room + 1);
  return std::copy(text.begin(), text.end(), p);
}

template <typename Sink>
void AppendRecordLine(Sink& sink, const ExtractFieldList& list, std::string_view record,
                      const CharTable& chars, std::size_t room, bool lineEnd) {
  char* p = sink.Room(room + 1);
  bool first = true;
  for (const ExtractField& field : list.entries()) {
    const std::string_view bytes = FieldBytes(record, field.offset, field.length);
    if (!first) *p++ = ',';
    first = false;
    if (field.fieldType != 'N') {
      *p++ = '\'';
      p = TranslateText(bytes, chars, p);
      *p++ = '\'';
      continue;
    }
    p = AppendNumber(sink, p, bytes, field, room);
  }
  if (lineEnd) *p++ = '\n';
  sink.Advance(p);
}

// The field list made ready for whole records of one length: where each field's bytes
// are and which way it is written. Short packed and zoned fields are written straight
// from their digits where well-formed; anything else, and any record the file cuts short,
// the general way above, which gives the same text.
class WholeRecordLine {
 public:
  WholeRecordLine(const ExtractFieldList& list, std::size_t lrecl) : lrecl_(lrecl) {
#if defined(__x86_64__)
    vbmi_ = HasVbmi() && g_vectorPathAllowed.load(std::memory_order_relaxed);
#endif
    for (const ExtractField& field : list.entries()) {
      Item item;
      item.field = &field;
      // FieldBytes over a record of lrecl bytes.
      if (field.offset >= 0 && field.length > 0 && static_cast<std::size_t>(field.offset) < lrecl) {
        item.offset = static_cast<std::size_t>(field.offset);
        item.length = std::min(static_cast<std::size_t>(field.length), lrecl - item.offset);
      }
      item.decimals = std::clamp(field.decimalPlaces, 0, 9);
      if (field.fieldType != 'N') {
        item.kind = Kind::Text;
      } else if (field.numericType == 'P' && item.length >= 1 && item.length <= 8) {
        item.kind = Kind::Packed;
      } else if (field.numericType == 'Z' && item.length >= 1 && item.length <= 16) {
        item.kind = Kind::Zoned;
        item.zoned = ZonedShape(item.length);
      }
      items_.push_back(item);
    }
  }

  std::size_t RecordLength() const {
    return lrecl_;
  }

  // `record` is whole and followed by RecordScanner::kReadSlack readable bytes.
  void Append(FileSink& sink, const char* record, const CharTable& chars, std::size_t room) const {
    char* p = sink.Room(room + 1);
    bool first = true;
    for (const Item& item : items_) {
      if (!first) *p++ = ',';
      first = false;
      const char* bytes = record + item.offset;
      if (item.kind == Kind::Text) {
        *p++ = '\'';
        p = TranslateMostlyAscii({bytes, item.length}, chars, vbmi_, p);
        *p++ = '\'';
        continue;
      }
      DigitChars digits;
      if (item.kind == Kind::Packed
              ? PackedDigits(bytes, item.length, digits)
              : item.kind == Kind::Zoned && ZonedDigits(bytes, item.zoned, digits)) [[likely]] {
        p = WriteDigitChars(p, digits, item.decimals);
        continue;
      }
      p = AppendNumber(sink, p, {bytes, item.length}, *item.field, room);
    }
    *p++ = '\n';
    sink.Advance(p);
  }

 private:
  enum class Kind : std::uint8_t { Text, Packed, Zoned, Number };
  struct Item {
    const ExtractField* field = nullptr;
    std::size_t offset = 0;
    std::size_t length = 0;  // 0: the field is empty in every whole record
    ZonedShape zoned{1};
    int decimals = 0;
    Kind kind = Kind::Number;
  };
  std::size_t lrecl_;
  bool vbmi_ = false;
  std::vector<Item> items_;
};

}  // namespace

void AllowExtractVectorPath(bool allow) {
  g_vectorPathAllowed.store(allow);
}

std::string ExtractHeaderLine(const ExtractFieldList& list) {
  std::string line;
  for (const ExtractField& field : list.entries()) {
    if (!line.empty()) line += ',';
    line += '\'';
    // Names are held in the platform code page; the file is UTF-8 throughout.
    for (const char c : field.name)
      AppendUtf8(line, plat::code_page_to_unicode(static_cast<unsigned char>(c)));
    line += '\'';
  }
  return line;
}

std::string ExtractRecordLine(const ExtractFieldList& list, std::string_view record,
                              CharacterSet set) {
  std::string line;
  StringSink sink(line);
  AppendRecordLine(sink, list, record, MakeCharTable(set), LineRoom(list), false);
  return line;
}

bool WriteExtractFile(ViewerState& state, const ExtractFieldList& list,
                      const std::filesystem::path& path, CharacterSet set,
                      const ProgressFn& progress, const StopFn& stop) {
  const std::int32_t remembered = state.CurrentRecord;
  OutputFile file(path, state.file ? state.file->fd() : -1);
  const CharTable chars = MakeCharTable(set);
  const std::size_t room = LineRoom(list);
  FileSink sink(file);
  const std::string header = ExtractHeaderLine(list) + "\n";
  char* p = sink.Room(header.size());
  sink.Advance(std::copy(header.begin(), header.end(), p));
  RecordScanner records(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply,
                        progress, stop);
  const WholeRecordLine whole(list, static_cast<std::size_t>(std::max(1, state.LRECL)));
  ScannedRecord record;
  while (records.Next(record)) {
    if (record.bytes.size() == whole.RecordLength()) [[likely]]
      whole.Append(sink, record.bytes.data(), chars, room);
    else
      AppendRecordLine(sink, list, record.bytes, chars, room, true);
  }
  if (records.Stopped()) {
    // The replacement is dropped with `file`: the target stays as it was.
    state.SeekRecord(remembered);
    return false;
  }
  sink.Flush();
  file.Commit();
  state.SeekRecord(remembered);
  return true;
}

}  // namespace tabrix
