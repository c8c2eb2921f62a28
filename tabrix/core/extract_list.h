#pragma once
// The extract field list: named fields taken from selections, edited in the Extract File
// List dialog, saved and loaded as a field-list file (".tbx"), and written for every record
// by the extract.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/io_error.h"

namespace tabrix {

inline constexpr std::size_t kMaxExtractFields = 256;
inline constexpr std::size_t kMaxFieldNameLength = 30;
// The warning when a field is added to, or loaded into, a full list.
inline constexpr const char* kExtractListFullText =
    "The extract list is full: it holds 256 fields, and no more can be added";
inline constexpr const char* kNoFieldsText = "No fields in extract list";

struct ExtractField {
  std::string name;  // at most 30 characters
  std::int32_t offset = 0;
  std::int32_t length = 0;
  char fieldType = 'T';    // 'T' text, 'N' numeric
  char numericType = 'B';  // a code of numeric_field.h; kept for text fields too
  std::int32_t decimalPlaces = 0;

  friend bool operator==(const ExtractField&, const ExtractField&) = default;
};

// "Field%3.3d" of `number`: Field001, Field002, ...
std::string DefaultFieldName(std::size_t number);

// The Field Properties dialog's preset for "Add To Extract List": the selection, the next
// default name, and the type, numeric type and decimal places last confirmed (text,
// binary, 0 before any).
ExtractField PresetNewField(const ExtractField& lastUsed, std::int32_t selStart,
                            std::int32_t selLength, std::size_t entryCount);

class ExtractFieldList {
 public:
  const std::vector<ExtractField>& entries() const { return fields_; }
  std::size_t size() const { return fields_.size(); }
  bool empty() const { return fields_.empty(); }
  bool full() const { return fields_.size() >= kMaxExtractFields; }
  const ExtractField& operator[](std::size_t i) const { return fields_[i]; }

  // Appends `field`, its name cut to 30 characters; false (nothing added) when full.
  bool Add(ExtractField field);
  // Entry `index` takes the dialog's values (name cut to 30).
  void Replace(std::size_t index, ExtractField field);
  // cmdDeleteClick: with exactly one entry nothing happens; otherwise entry `index` goes.
  // Returns the entry to select: the same row number, or the new last entry.
  std::size_t Delete(std::size_t index);
  // Swap with the neighbour; return the moved entry's new index (unchanged at the edge).
  std::size_t MoveUp(std::size_t index);
  std::size_t MoveDown(std::size_t index);
  void Clear() { fields_.clear(); }

 private:
  std::vector<ExtractField> fields_;
};

// The field-list file: for each entry "**FIELD**", name, offset, length, field type,
// numeric type and decimal places, each line ended by CR LF.
std::string FieldListText(const ExtractFieldList& list);

// What a load found besides the entries.
struct FieldListLoad {
  bool full = false;  // the file held more than 256 entries; the first 256 were kept
};

// Reads a field-list file's text into `list` (emptied first): lines end in CR LF or LF; a
// "**FIELD**" line starts an entry of the six lines after it, other lines are skipped.
// Names keep their first 30 characters; a field type other than "N" loads as "T", a
// numeric type that is none of numeric_field.h's codes as "B". A line that should hold a number and
// does not, a negative offset or length, decimal places outside 0 to 9, or an entry cut short by
// the end of the text throw EInOutError; the entries read before stay in the list.
FieldListLoad ParseFieldList(ExtractFieldList& list, std::string_view text);
FieldListLoad LoadFieldList(ExtractFieldList& list, const std::filesystem::path& path);

// Writes the list to `path` through a replacement file: a failure leaves an earlier file
// of that name as it was and throws EInOutError with the system's reason. `dataFileFd` is
// the open data file (or -1): a destination that is that very file is refused.
void SaveFieldList(const ExtractFieldList& list, const std::filesystem::path& path, int dataFileFd);

// The proposed names in the data file's folder: the data file's name with its extension,
// then ".tbx" for field lists and ".txt" for extracts (DATA.DAT gives DATA.DAT.tbx).
std::string ProposedFieldListName(const std::string& dataFileName);
std::string ProposedExtractName(const std::string& dataFileName);

}  // namespace tabrix
