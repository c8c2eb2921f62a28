#include "tabrix/core/extract_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "tabrix/core/display_text.h"
#include "tabrix/core/number_format.h"
#include "tabrix/core/numeric_field.h"
#include "tabrix/core/output_file.h"

namespace tabrix {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

using CharTable = std::array<char, 256>;

CharTable MakeCharTable(CharacterSet set) {
  CharTable table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] = DisplayChar(static_cast<std::uint8_t>(b), set);
  return table;
}

// A few characters: a loop the compiler keeps inline, where std::copy calls memmove.
char* CopyShort(const char* from, const char* to, char* p) {
  while (from != to) *p++ = *from++;
  return p;
}

// The digits of `magnitude` with a decimal point `places` digits from the right, padded
// with zeros to `decimals` digits after it: what "%.*f" prints for the exact value (see
// DecodeNumericDigits for why the extended arithmetic gives the same). Writes at most 32
// characters at `p` and returns the end.
char* WriteExact(char* p, const NumericFieldDigits& d, int decimals) {
  char digits[24] = {};
  const auto result = std::to_chars(digits, digits + sizeof digits, d.magnitude);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  const auto places = static_cast<std::size_t>(d.places);
  if (d.negative && d.magnitude != 0) *p++ = '-';
  if (length <= places) {
    *p++ = '0';
    if (decimals > 0) {
      *p++ = '.';
      for (std::size_t i = length; i < places; ++i) *p++ = '0';
      p = CopyShort(digits, digits + length, p);
    }
  } else {
    p = CopyShort(digits, digits + length - places, p);
    if (decimals > 0) {
      *p++ = '.';
      p = CopyShort(digits + length - places, digits + length, p);
    }
  }
  for (int i = d.places; i < decimals; ++i) *p++ = '0';
  return p;
}

// The most one record's line can take without a number past the exact digits: each item
// its comma and its quoted text or up to 40 characters of number.
std::size_t LineRoom(const ExtractFieldList& list) {
  std::size_t room = 0;
  for (const ExtractField& field : list.entries()) {
    const auto text = static_cast<std::size_t>(std::clamp(field.length, 0, kRecordBufferSize));
    room += 1 + (field.fieldType == 'N' ? 40 : text + 2);
  }
  return room;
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
      for (char c : bytes) *p++ = chars[static_cast<unsigned char>(c)];
      *p++ = '\'';
      continue;
    }
    const int decimals = std::clamp(field.decimalPlaces, 0, 9);
    const NumericFieldDigits d = DecodeNumericDigits(bytes, field.numericType, decimals, false);
    if (d.exact) {
      p = WriteExact(p, d, decimals);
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
    line += "'" + field.name + "'";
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

void WriteExtractFile(ViewerState& state, const ExtractFieldList& list,
                      const std::filesystem::path& path, CharacterSet set,
                      const ProgressFn& progress) {
  const std::int32_t remembered = state.CurrentRecord;
  OutputFile file(path, state.file ? state.file->fd() : -1);
  const CharTable chars = MakeCharTable(set);
  const std::size_t room = LineRoom(list);
  FileSink sink(file);
  const std::string header = ExtractHeaderLine(list) + "\n";
  char* p = sink.Room(header.size());
  sink.Advance(std::copy(header.begin(), header.end(), p));
  RecordScanner records(state, state.FirstRecord, state.LastRecord, RecordScanner::Filter::Apply,
                        progress);
  ScannedRecord record;
  while (records.Next(record)) AppendRecordLine(sink, list, record.bytes, chars, room, true);
  sink.Flush();
  file.Commit();
  state.SeekRecord(remembered);
}

}  // namespace tabrix
