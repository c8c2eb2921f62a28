// A field list loaded from arbitrary text, then one record extracted with it. The first two
// bytes give the record's length, the record follows, the rest is the field-list text.
// Loading may refuse the text (EInOutError) but keeps what it read; whatever was loaded
// saves and loads back to the same list, and the extract line of any record is one line
// with one item per field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tabrix/core/display_settings.h"
#include "tabrix/core/extract_file.h"
#include "tabrix/core/extract_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t recordLength =
      std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0] | (data[1] << 8)) % 4096);
  const std::string_view record(reinterpret_cast<const char*>(data) + 2, recordLength);
  const std::string_view text(reinterpret_cast<const char*>(data) + 2 + recordLength,
                              size - 2 - recordLength);

  tabrix::ExtractFieldList list;
  try {
    tabrix::ParseFieldList(list, text);
  } catch (const tabrix::EInOutError&) {
    // The entries read before the fault stay; go on with them.
  }
  if (list.size() > tabrix::kMaxExtractFields) std::abort();

  tabrix::ExtractFieldList again;
  const tabrix::FieldListLoad load = tabrix::ParseFieldList(again, tabrix::FieldListText(list));
  if (load.full || again.entries() != list.entries()) std::abort();

  for (tabrix::CharacterSet set : {tabrix::CharacterSet::ASCII, tabrix::CharacterSet::EBCDIC}) {
    const std::string line = tabrix::ExtractRecordLine(list, record, set);
    if (line.find('\n') != std::string::npos) std::abort();
    // Text items may hold any byte, so only a list of numeric fields can be counted.
    bool numeric = true;
    for (const tabrix::ExtractField& f : list.entries()) numeric = numeric && f.fieldType == 'N';
    if (numeric && !list.empty()) {
      std::size_t commas = 0;
      for (char c : line) commas += c == ',' ? 1 : 0;
      if (commas + 1 != list.size()) std::abort();
    }
  }
  (void)tabrix::ExtractHeaderLine(list);
  return 0;
}
