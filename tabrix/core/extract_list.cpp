#include "tabrix/core/extract_list.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include "plat/text_mode.h"
#include "tabrix/core/numeric_field.h"
#include "tabrix/core/output_file.h"
#include "tabrix/core/text_file.h"

namespace tabrix {
namespace {

constexpr std::string_view kFieldMarker = "**FIELD**";
// 256 entries of seven short lines take a few kilobytes; lines between the entries are
// allowed, so the limit leaves room for far more, and stops at what no field list holds.
constexpr std::int64_t kLongestFieldListFile = 16 << 20;

std::string CutName(std::string name) {
  if (name.size() > kMaxFieldNameLength) name.resize(kMaxFieldNameLength);
  return name;
}

char FieldTypeOf(char c) {
  return c == 'N' ? 'N' : 'T';
}
char NumericTypeOf(char c) {
  return IsNumericTypeCode(c) ? c : kBinaryType;
}

// The number at the start of a line (blanks before it allowed); what follows is ignored.
std::optional<std::int32_t> LeadingNumber(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  line.remove_prefix(first);
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc{} || end == line.data()) return std::nullopt;
  return value;
}

}  // namespace

std::string DefaultFieldName(std::size_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "Field%3.3zu", number);
  return text;
}

ExtractField PresetNewField(const ExtractField& lastUsed, std::int32_t selStart,
                            std::int32_t selLength, std::size_t entryCount) {
  ExtractField field;
  field.name = DefaultFieldName(entryCount + 1);
  field.offset = selStart;
  field.length = selLength;
  field.fieldType = FieldTypeOf(lastUsed.fieldType);
  field.numericType = NumericTypeOf(lastUsed.numericType);
  field.decimalPlaces = lastUsed.decimalPlaces;
  return field;
}

bool ExtractFieldList::Add(ExtractField field) {
  if (full()) return false;
  field.name = CutName(std::move(field.name));
  fields_.push_back(std::move(field));
  return true;
}

void ExtractFieldList::Replace(std::size_t index, ExtractField field) {
  if (index >= fields_.size()) return;
  field.name = CutName(std::move(field.name));
  fields_[index] = std::move(field);
}

std::size_t ExtractFieldList::Delete(std::size_t index) {
  if (fields_.size() <= 1 || index >= fields_.size()) return index;
  fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(index));
  return std::min(index, fields_.size() - 1);
}

std::size_t ExtractFieldList::MoveUp(std::size_t index) {
  if (index == 0 || index >= fields_.size()) return index;
  std::swap(fields_[index], fields_[index - 1]);
  return index - 1;
}

std::size_t ExtractFieldList::MoveDown(std::size_t index) {
  if (index + 1 >= fields_.size()) return index;
  std::swap(fields_[index], fields_[index + 1]);
  return index + 1;
}

std::string FieldListText(const ExtractFieldList& list) {
  std::string text;
  for (const ExtractField& f : list.entries()) {
    for (const std::string& line :
         {std::string(kFieldMarker), f.name, std::to_string(f.offset), std::to_string(f.length),
          std::string(1, f.fieldType), std::string(1, f.numericType),
          std::to_string(f.decimalPlaces)}) {
      text += line;
      text += "\r\n";
    }
  }
  return text;
}

FieldListLoad ParseFieldList(ExtractFieldList& list, std::string_view text) {
  list.Clear();
  FieldListLoad load;
  const std::vector<std::string_view> lines = plat::text_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != kFieldMarker) continue;
    if (list.full()) {
      load.full = true;
      break;
    }
    if (lines.size() - i - 1 < 6)
      throw EInOutError("The field list ends inside the entry that starts on line " +
                        std::to_string(i + 1));
    auto number = [&](std::size_t k, const char* what, std::int32_t low, std::int32_t high) {
      const std::optional<std::int32_t> value = LeadingNumber(lines[i + k]);
      const std::string where = " on line " + std::to_string(i + k + 1) + " of the field list";
      if (!value) throw EInOutError("Invalid numeric input" + where);
      if (*value < low || *value > high)
        throw EInOutError("Invalid " + std::string(what) + " " + std::to_string(*value) + where);
      return *value;
    };
    ExtractField field;
    field.name = std::string(lines[i + 1].substr(0, kMaxFieldNameLength));
    field.offset = number(2, "offset", 0, std::numeric_limits<std::int32_t>::max());
    field.length = number(3, "length", 0, std::numeric_limits<std::int32_t>::max());
    field.fieldType = FieldTypeOf(lines[i + 4].empty() ? 'T' : lines[i + 4].front());
    field.numericType = NumericTypeOf(lines[i + 5].empty() ? 'B' : lines[i + 5].front());
    field.decimalPlaces = number(6, "number of decimal places", 0, 9);
    list.Add(std::move(field));
    i += 6;
  }
  return load;
}

FieldListLoad LoadFieldList(ExtractFieldList& list, const std::filesystem::path& path) {
  return ParseFieldList(list, ReadTextFile(path, kLongestFieldListFile));
}

void SaveFieldList(const ExtractFieldList& list, const std::filesystem::path& path,
                   int dataFileFd) {
  OutputFile file(path, dataFileFd);
  file.Write(FieldListText(list));
  file.Commit();
}

std::string ProposedFieldListName(const std::string& dataFileName) {
  return dataFileName.empty() ? std::string() : dataFileName + ".tbx";
}

std::string ProposedExtractName(const std::string& dataFileName) {
  return dataFileName.empty() ? std::string() : dataFileName + ".txt";
}

}  // namespace tabrix
