#pragma once
// A COBOL copybook read as an extract field list: one field per elementary item of the
// first record layout, at the offsets the layout gives it.
//
// The text is in the fixed reference format: columns 1 to 6 are a sequence number, an
// asterisk or slash in column 7 makes a comment line, a hyphen there continues a literal,
// and the code lies in columns 8 to 72 (later columns are identification and ignored).
//
// Handled: level numbers 01 to 49 with group items, 77 items, FILLER (or no name);
// PICTURE strings with repeat counts; X, A and edited pictures as text; 9, S and V
// pictures as zoned decimal (DISPLAY), packed decimal (COMP-3, PACKED-DECIMAL) or binary
// (COMP, COMP-4, COMP-5, BINARY: 2, 4 or 8 bytes by the digit count, two's complement
// when the picture has an S), USAGE written on a group applying to its items; V as the
// decimal places; SIGN LEADING / TRAILING, with or without SEPARATE (a separate sign takes
// a byte of its own), each as its zoned type of numeric_field.h; OCCURS n TIMES, also nested, as
// NAME(1) to NAME(n) (NAME(1,2) inside another table); REDEFINES keeps the first
// definition; 88 levels, VALUE clauses, JUSTIFIED, BLANK WHEN ZERO, SYNCHRONIZED, GLOBAL,
// EXTERNAL, INDEXED BY and KEY IS are skipped. Only the first 01 record is read: a later
// one is another layout of the same storage.
//
// Refused, with the line and column of the word: OCCURS DEPENDING ON, USAGE POINTER,
// INDEX, floating point (COMP-1, COMP-2), national and DBCS items, P scaling, level 66
// (RENAMES), a COPY or REPLACE statement, and anything that is no valid entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabrix/core/extract_list.h"

namespace tabrix {

struct CopybookOptions {
  std::int32_t recordOffset = 0;  // where the layout starts in the record
  bool keepFiller = true;         // FILLER items as fields named FILLER, or left out
};

struct CopybookError {
  int line = 0;    // 1-based line of the copybook
  int column = 0;  // 1-based column in that line
  std::string message;
};

struct CopybookLayout {
  // The elementary items in record order, names cut to the field list's limit (a
  // subscript is kept whole); at most as many as the list holds.
  std::vector<ExtractField> fields;
  std::int64_t fieldCount = 0;     // all of them: more than `fields` when the list is too small
  std::string firstLeftOut;        // the first item that did not fit, when one did not
  std::int64_t length = 0;         // bytes of the layout, from the record offset
  std::vector<std::string> notes;  // what was redefined, and what was read differently
};

struct CopybookResult {
  std::optional<CopybookError> error;  // set: nothing was imported
  CopybookLayout layout;
};

CopybookResult ReadCopybook(std::string_view text, const CopybookOptions& options);

// The results pane's lines after an import: the copybook's name, the fields and the
// layout's length, the notes, and by how much the layout's end (record offset + length)
// differs from the record length `lrecl` when it does.
std::vector<std::string> CopybookImportReport(const CopybookLayout& layout,
                                              const std::string& copybookName,
                                              std::int32_t recordOffset, std::int32_t lrecl);

// "Copybook line 12, column 20: OCCURS DEPENDING ON is not handled".
std::string CopybookErrorText(const CopybookError& error);

}  // namespace tabrix
