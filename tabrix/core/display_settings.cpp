#include "tabrix/core/display_settings.h"

#include <cinttypes>
#include <cstdio>

namespace tabrix {

const char* CharacterSetName(CharacterSet set) {
  return set.IsEbcdic() ? "EBCDIC" : "ASCII";
}

std::string OffsetLabelAtStart(std::int32_t base) {
  return base == 1 ? "Byte" : "Offset";
}

std::string OffsetLabelFromMenu(std::int32_t base) {
  return base == 1 ? " Byte " : " Offset ";
}

std::string FormatStatusOffset(std::int64_t offset, char offsetType) {
  char text[32];
  std::snprintf(text, sizeof text, offsetType == 'd' ? "%" PRId64 : "%" PRIX64, offset);
  return text;
}

std::string FormatRowOffset(std::int64_t offset, char offsetType) {
  char text[32];
  std::snprintf(text, sizeof text, offsetType == 'd' ? "%06" PRId64 : "%06" PRIX64, offset);
  return text;
}

}  // namespace tabrix
