#include "tabrix/core/extract_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "plat/code_page.h"
#include "tabrix/core/display_text.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"
#include "tabrix/core/output_file.h"

namespace tabrix {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

// For each byte the UTF-8 of the character the character pane shows for it: up to three
// bytes (every such character lies in the Basic Multilingual Plane), written as one word.
struct CharTable {
  std::array<std::uint32_t, 256> utf8{};
  std::array<std::uint8_t, 256> length{};
};

CharTable MakeCharTable(CharacterSet set) {
  CharTable table;
  for (int b = 0; b < 256; ++b) {
    std::string bytes;
    AppendUtf8(bytes, CellCharacter(DisplayChar(static_cast<std::uint8_t>(b), set)));
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data(), std::min<std::size_t>(bytes.size(), 4));
    table.utf8[static_cast<std::size_t>(b)] = word;
    table.length[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(bytes.size());
  }
  return table;
}

// The most bytes one field byte takes in UTF-8, and what a word write may reach past it.
constexpr std::size_t kUtf8Longest = 3;
constexpr std::size_t kWordSlack = 4;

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

// A block written to the file whenever it holds a megabyte; no character is filled in
// twice, as growing a string would.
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
  void Flush() {
    file_.Write({data_.data(), used_});
    used_ = 0;
  }

 private:
  OutputFile& file_;
  std::vector<char> data_;
  std::size_t used_ = 0;
};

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
    const int decimals = std::clamp(field.decimalPlaces, 0, 9);
    if (ShortFieldDigits digits; DecodeShortField(bytes, field.numericType, digits)) {
      p = WriteExact(p, digits.magnitude, digits.negative, digits.valid ? decimals : 0, decimals);
      continue;
    }
    const NumericFieldDigits d = DecodeNumericDigits(bytes, field.numericType, decimals, false);
    if (d.exact) {
      p = WriteExact(p, d.magnitude, d.negative, d.places, decimals);
      continue;
    }
    // A number past the exact digits can be thousands of characters long.
    const std::string text = FormatFixed(d.number.value, decimals);
    sink.Advance(p);
    p = sink.Room(text.size() + room + 1);
    p = std::copy(text.begin(), text.end(), p);
  }
  if (lineEnd) *p++ = '\n';
  sink.Advance(p);
}

}  // namespace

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
  ScannedRecord record;
  while (records.Next(record)) AppendRecordLine(sink, list, record.bytes, chars, room, true);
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
