#include "octiva/ui/pane_text.h"

#include <cstdint>

#include "octiva/core/row_text.h"

namespace octiva {

QString pane_text(const std::string& row_bytes) {
  QString text(static_cast<qsizetype>(row_bytes.size()), QLatin1Char(' '));
  // Every character of the code page lies in the first plane: one UTF-16 unit each.
  for (std::size_t i = 0; i < row_bytes.size(); ++i)
    text[static_cast<qsizetype>(i)] =
        QChar(static_cast<char16_t>(pane_character(static_cast<std::uint8_t>(row_bytes[i]))));
  return text;
}

}  // namespace octiva
